// Room 4's inventory: the backdrop tinter, the zoom button, the door's gear
// places and the exit door.
#pragma once

#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// Lights the slot backdrop of the item in hand, every frame.
class BgManager4 : public Script {
public:
    GameObject* skey_bg = nullptr;
    GameObject* memo_bg = nullptr;
    GameObject* driver_bg = nullptr;
    GameObject* valve_bg = nullptr;
    GameObject* box_bg = nullptr;
    GameObject* gear1_bg = nullptr;
    GameObject* gear2_bg = nullptr;
    SR_FIELDS(skey_bg, memo_bg, driver_bg, valve_bg, box_bg, gear1_bg, gear2_bg)

    void update() override;
};

// The zoom button: opens the zoom panel on the picture of the item in hand.
// The box's in-between pictures are always hidden when the panel opens.
class Open_itemabout4 : public Script {
public:
    GameObject* canvas2 = nullptr;
    GameObject* skey_b = nullptr;
    GameObject* memo1_b = nullptr;
    GameObject* memo2_b = nullptr;
    GameObject* driver_b = nullptr;
    GameObject* valve_b = nullptr;
    GameObject* box1_b = nullptr;
    GameObject* box1open_b = nullptr;
    GameObject* box2open_b = nullptr;
    GameObject* box3open_b = nullptr;
    GameObject* box4_b = nullptr;
    GameObject* box4open_b = nullptr;
    GameObject* gear1_b = nullptr;
    GameObject* gear2_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(canvas2, skey_b, memo1_b, memo2_b, driver_b, valve_b, box1_b, box1open_b, box2open_b, box3open_b,
              box4_b, box4open_b, gear1_b, gear2_b, move)

    void on_press() override;
};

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

// The exit door, once both gears sit in it: opens and leaves for the room
// select with Room 5 unlocked.
class Door_open_r4 : public Script {
public:
    GameObject* main3 = nullptr;
    Clip dooropen;
    GameObject* move = nullptr;
    GameObject* move2 = nullptr;
    SR_FIELDS(main3, dooropen, move, move2)

    void on_press() override { run(open()); }
    Sequence open();
};

}  // namespace sr::rooms::room4
