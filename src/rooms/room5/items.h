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

}  // namespace sr::rooms::room5
