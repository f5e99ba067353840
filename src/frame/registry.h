// The game frame's script kinds: one table per folder, gathered here.
#pragma once

#include "platform/registry.h"

namespace sr::frame {

void register_flags(KindTable& t);
void register_sound(KindTable& t);
void register_scenes(KindTable& t);
void register_navigation(KindTable& t);
void register_dials(KindTable& t);
void register_device(KindTable& t);
void register_hints(KindTable& t);
void register_select(KindTable& t);

// All the tables are filled into the same shared() table of the registry. A new register function
// has to be declared above and also called here, or its kinds stay out of what this call
// registers.
inline void register_all(ScriptRegistry& r) {
    register_flags(r.shared());
    register_sound(r.shared());
    register_scenes(r.shared());
    register_navigation(r.shared());
    register_dials(r.shared());
    register_device(r.shared());
    register_hints(r.shared());
    register_select(r.shared());
}

}  // namespace sr::frame
