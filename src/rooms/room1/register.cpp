#include "rooms/registry.h"

namespace sr::rooms {

void register_room1(ScriptRegistry& r) {
    (void)r;
}

}  // namespace sr::rooms
