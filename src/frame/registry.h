// The game frame's script kinds: one table per folder, gathered here.
#pragma once

#include "platform/registry.h"

namespace sr::frame {

void register_flags(ScriptRegistry& r);
void register_sound(ScriptRegistry& r);
void register_scenes(ScriptRegistry& r);
void register_navigation(ScriptRegistry& r);
void register_dials(ScriptRegistry& r);
void register_device(ScriptRegistry& r);

inline void register_all(ScriptRegistry& r) {
    register_flags(r);
    register_sound(r);
    register_scenes(r);
    register_navigation(r);
    register_dials(r);
    register_device(r);
}

}  // namespace sr::frame
