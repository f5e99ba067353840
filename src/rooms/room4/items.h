// Room 4's door gear places and exit door; the inventory is frame rows from
// the item table.
#pragma once

#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// The door's two gear places: fits the gear in hand; with both in, the door
// can be opened.
class Use_gear : public Script {
public:
    GameObject* door_gear1 = nullptr;
    GameObject* door_gear2 = nullptr;
    GameObject* gear1 = nullptr;
    GameObject* gear2 = nullptr;
    GameObject* door_open = nullptr;
    GameObject* move_door = nullptr;
    Clip kachi;
    SR_FIELDS(door_gear1, door_gear2, gear1, gear2, door_open, move_door, kachi)

    void on_press() override;
};

}  // namespace sr::rooms::room4
