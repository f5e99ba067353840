// Every room's script kinds: one table per room, named after its scene.
#pragma once

#include "platform/registry.h"

namespace sr::rooms {

void register_room1(KindTable& t);
void register_room2(KindTable& t);
void register_room3(KindTable& t);
void register_room4(KindTable& t);
void register_room5(KindTable& t);
void register_room6(KindTable& t);

inline void register_all(ScriptRegistry& r) {
    register_room1(r.room("Room1"));
    register_room2(r.room("Room2"));
    register_room3(r.room("Room3"));
    register_room4(r.room("Room4"));
    register_room5(r.room("Room5"));
    register_room6(r.room("Room6"));
}

}  // namespace sr::rooms
