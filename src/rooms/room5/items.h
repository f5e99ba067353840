// Room 5's inventory, zoom button, door-knob spot and exit door.
#pragma once

#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

// Lights the slot backdrop of the item in hand; one item per slot.
class BgManager5 : public Script {
public:
    GameObject* pliers_bg = nullptr;
    GameObject* umbrella_bg = nullptr;
    GameObject* skey_bg = nullptr;
    GameObject* light_bg = nullptr;
    GameObject* brush_bg = nullptr;
    GameObject* nob_bg = nullptr;
    GameObject* key_bg = nullptr;
    SR_FIELDS(pliers_bg, umbrella_bg, skey_bg, light_bg, brush_bg, nob_bg, key_bg)
    void update() override;
};

// Opens the zoom panel on the item in hand. The umbrella's second picture
// (reached from its first on the panel) always starts hidden.
class Open_itemabout5 : public Script {
public:
    GameObject* canvas2 = nullptr;
    GameObject* pliers_b = nullptr;
    GameObject* umbrella1_b = nullptr;
    GameObject* umbrella2_b = nullptr;
    GameObject* skey_b = nullptr;
    GameObject* light_b = nullptr;
    GameObject* brush_b = nullptr;
    GameObject* nob_b = nullptr;
    GameObject* key_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(canvas2, pliers_b, umbrella1_b, umbrella2_b, skey_b, light_b, brush_b, nob_b, key_b, move)
    void on_press() override;
};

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
