// Room 3's item uses: the flashlight chain, the coin slots and the exit door.
// The inventory is frame rows from the item table.
#pragma once

#include "platform/script.h"
#include "rooms/room3/common.h"

namespace sr::rooms::room3 {

// On the zoom panel, over the flashlight's open battery place: the battery in
// hand goes in, once, and the dark flashlight becomes the lit one.
class Use_r3_battery : public Script {
public:
    GameObject* light_battery2_b = nullptr;  // the place, empty
    GameObject* light_battery3_b = nullptr;  // with the battery in
    GameObject* battery = nullptr;
    GameObject* light1 = nullptr;
    GameObject* light2 = nullptr;
    Clip itemuse;
    SR_FIELDS(light_battery2_b, light_battery3_b, battery, light1, light2, itemuse)

    void on_press() override;
};

// The dark spot: with the lit flashlight in hand the view above shows what
// lies there. The flashlight stays in hand.
class Use_r3_light : public Script {
public:
    GameObject* maincamera = nullptr;
    SR_FIELDS(maincamera)

    void on_press() override;
};

// The key in the lit place. Taking it uses the flashlight up.
class Get_tboxkey : public Script {
public:
    GameObject* bed_light1 = nullptr;  // the lit place with the key
    GameObject* bed_light2 = nullptr;  // and without it
    GameObject* tboxkey = nullptr;
    GameObject* light2 = nullptr;
    Clip itemget;
    SR_FIELDS(bed_light1, bed_light2, tboxkey, light2, itemget)

    void on_press() override;
};

// Three coin slots, one per coin, filled in any order; when all three are
// full the box's way in shows and the slots stop taking presses.
class Use_coin : public Script {
public:
    GameObject* coin1 = nullptr;
    GameObject* coin2 = nullptr;
    GameObject* coin3 = nullptr;
    GameObject* table_box_l = nullptr;
    GameObject* table_box_c = nullptr;
    GameObject* table_box_r = nullptr;
    GameObject* move_table_boxopen = nullptr;
    Clip kachi;
    SR_FIELDS(coin1, coin2, coin3, table_box_l, table_box_c, table_box_r, move_table_boxopen, kachi)

    void on_press() override;
};

}  // namespace sr::rooms::room3
