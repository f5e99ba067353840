// Keeps a picture in step with another object: shown exactly while `source`
// is shown (or, with `invert`, while it is not). Rooms use it where one thing
// is seen from several views, so that a box opened in its close-up also shows
// open from across the room. It only follows; it never changes `source`.
#pragma once

#include "platform/script.h"

namespace sr::frame {

class Show_with : public Script {
public:
    GameObject* source = nullptr;
    GameObject* target = nullptr;
    bool invert = false;
    SR_FIELDS(source, target, invert)

    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        if (!target) return;
        bool on = source && source->shown();
        target->set_active(on != invert);
    }
};

}  // namespace sr::frame

namespace sr::frame {

// A far view's copy of a dial's label: shows the text `source` shows, so a
// lock seen from across the room reads what its close-up reads.
class Text_with : public Script {
public:
    GameObject* source = nullptr;
    SR_FIELDS(source)

    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        Text* mine = object().text();
        Text* theirs = source ? source->text() : nullptr;
        if (mine && theirs) mine->set_text(theirs->text());
    }
};

// A far view's copy of a knob: stands turned as `source` stands.
class Turn_with : public Script {
public:
    GameObject* source = nullptr;
    SR_FIELDS(source)

    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        if (source && object().world_rotation() != source->world_rotation())
            object().set_rotation(source->world_rotation());
    }
};

}  // namespace sr::frame
