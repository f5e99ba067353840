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

// A far view's copy of a slider's knob: stands as far from where it began as
// `source` stands from where it began, times `scale` (the far view's size of
// the thing against the close-up's), so a switch set up close shows set from
// across the room.
class Slide_with : public Script {
public:
    GameObject* source = nullptr;
    float scale = 1.0f;
    SR_FIELDS(source, scale)

    void awake() override {
        start_ = object().local_position();
        if (source) source_start_ = source->local_position();
    }
    void update() override {
        if (!source) return;
        Vec3 d = source->local_position() - source_start_;
        Vec3 p = start_ + Vec3{d.x * scale, d.y * scale, 0};
        if (!(object().local_position() == p)) object().set_local_position(p);
    }

private:
    Vec3 start_{};
    Vec3 source_start_{};
};

// A far view's copy of a coloured piece (a lamp's glow, a colour dial's
// circle): takes `source`'s colour at its own strength, so every view shows
// the same colour. Like Show_with it only follows; it never changes `source`.
class Glow_with : public Script {
public:
    GameObject* source = nullptr;
    GameObject* target = nullptr;
    SR_FIELDS(source, target)

    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        if (!source || !target || !source->sprite() || !target->sprite()) return;
        const Color& c = source->sprite()->colour();
        target->sprite()->set_colour({c.r, c.g, c.b, target->sprite()->colour().a});
    }
};

}  // namespace sr::frame
