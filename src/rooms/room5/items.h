// Room 5's door-knob spot and exit door; the inventory is frame rows from
// the item table.
#pragma once

#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

// The empty knob hole of the door: the knob fitted makes the door pressable.
class Use_knob : public Script {
public:
    GameObject* main_knob = nullptr;
    GameObject* door2 = nullptr;
    GameObject* knob = nullptr;
    GameObject* door_open = nullptr;
    Clip itemuse;
    SR_FIELDS(main_knob, door2, knob, door_open, itemuse)
    void on_press() override;
};

// The exit: with the key in hand the door opens and the game returns to the
// room select. This last room unlocks nothing.
class Door_open_r5 : public Script {
public:
    GameObject* main_dooropen1 = nullptr;
    GameObject* main_dooropen2 = nullptr;
    GameObject* key = nullptr;
    GameObject* maincamera = nullptr;
    Clip doorkey;
    Clip dooropen;
    GameObject* move = nullptr;
    GameObject* move2 = nullptr;
    SR_FIELDS(main_dooropen1, main_dooropen2, key, maincamera, doorkey, dooropen, move, move2)
    void on_press() override { run(open()); }
    Sequence open();
};

}  // namespace sr::rooms::room5
