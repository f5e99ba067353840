// The whole game's table of script kinds: engine, frame and rooms.
#pragma once

#include "frame/registry.h"
#include "platform/registry.h"
#include "rooms/registry.h"

namespace sr {

inline ScriptRegistry game_registry() {
    ScriptRegistry r;
    register_platform_scripts(r);
    frame::register_all(r);
    rooms::register_all(r);
    return r;
}

}  // namespace sr
