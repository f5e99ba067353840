// The fade loader's scene object. The fade itself runs in the world, so it
// carries on across the load it covers; this object only has to exist once.
#pragma once

#include "platform/script.h"
#include "platform/world.h"

namespace sr {

class FadeLoader : public Script {
public:
    void awake() override {
        if (world().fade_loader() && world().fade_loader() != this) {
            object().destroy();  // a later copy removes itself
            return;
        }
        world().set_fade_loader(this);
        world().keep_across_loads(object());
    }
};

}  // namespace sr
