// Every room's script kinds, one table per room folder.
#pragma once

#include "platform/registry.h"

namespace sr::rooms {

void register_room1(ScriptRegistry& r);

inline void register_all(ScriptRegistry& r) { register_room1(r); }

}  // namespace sr::rooms
