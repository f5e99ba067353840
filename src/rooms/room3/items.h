// Room 3's inventory and item uses: the backdrop tinter, the zoom button, the
// flashlight chain, the coin slots and the exit door.
#pragma once

#include "platform/script.h"
#include "rooms/room3/common.h"

namespace sr::rooms::room3 {

// Lights the slot backdrop of the item in hand, every frame. Both flashlights
// share one slot.
class BgManager3 : public Script {
public:
    GameObject* coin1_bg = nullptr;
    GameObject* coin2_bg = nullptr;
    GameObject* coin3_bg = nullptr;
    GameObject* battery_bg = nullptr;
    GameObject* light_bg = nullptr;
    GameObject* book_bg = nullptr;
    GameObject* tboxkey_bg = nullptr;
    GameObject* key_bg = nullptr;
    SR_FIELDS(coin1_bg, coin2_bg, coin3_bg, battery_bg, light_bg, book_bg, tboxkey_bg, key_bg)

    void update() override;
};

// The zoom button: opens the zoom panel on the picture of the item in hand.
// The flashlight's battery place and the book's page start closed each time.
class Open_Itemabout3 : public Script {
public:
    GameObject* canvas2 = nullptr;
    GameObject* coin1_b = nullptr;
    GameObject* coin2_b = nullptr;
    GameObject* coin3_b = nullptr;
    GameObject* battery_b = nullptr;
    GameObject* light1_b = nullptr;
    GameObject* light2_b = nullptr;
    GameObject* light_battery1_b = nullptr;
    GameObject* light_battery2_b = nullptr;
    GameObject* light_battery3_b = nullptr;
    GameObject* book1_b = nullptr;
    GameObject* book2_b = nullptr;
    GameObject* tboxkey_b = nullptr;
    GameObject* key_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(canvas2, coin1_b, coin2_b, coin3_b, battery_b, light1_b, light2_b, light_battery1_b,
              light_battery2_b, light_battery3_b, book1_b, book2_b, tboxkey_b, key_b, move)

    void on_press() override;
};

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

// The exit: with the key in hand it unlocks, opens and hands over to the
// select screen with Room 4 unlocked; without it, it rattles.
class Door_open_r3 : public Script {
public:
    GameObject* main = nullptr;
    GameObject* main_dooropen = nullptr;
    GameObject* key = nullptr;
    Clip doorclose;
    Clip doorkey;
    Clip dooropen;
    GameObject* move = nullptr;
    GameObject* move2 = nullptr;
    SR_FIELDS(main, main_dooropen, key, doorclose, doorkey, dooropen, move, move2)

    void on_press() override { run(open()); }
    Sequence open();
};

}  // namespace sr::rooms::room3
