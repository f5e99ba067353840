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
