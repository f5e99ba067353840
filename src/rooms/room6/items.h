// Room 6's inventory: the backdrop tinter, the zoom button, the candle and
// the key behind the bricks, the hammer box and the exit door.
#pragma once

#include "platform/script.h"
#include "rooms/room6/common.h"

namespace sr::rooms::room6 {

// Lights the slot backdrop of the item in hand, every frame.
class BgManager6 : public Script {
public:
    GameObject* candle_bg = nullptr;
    GameObject* siori_bg = nullptr;
    GameObject* tboxkey_bg = nullptr;
    GameObject* pliers_bg = nullptr;
    GameObject* switch_bg = nullptr;
    GameObject* hummer_bg = nullptr;
    GameObject* photo_bg = nullptr;
    GameObject* key_bg = nullptr;
    SR_FIELDS(candle_bg, siori_bg, tboxkey_bg, pliers_bg, switch_bg, hummer_bg, photo_bg, key_bg)

    void update() override;
};

// The zoom button: opens the zoom panel on the picture of the item in hand.
class Open_itemabout6 : public Script {
public:
    GameObject* canvas2 = nullptr;
    GameObject* candle1_b = nullptr;
    GameObject* candle2_b = nullptr;
    GameObject* candle3_b = nullptr;
    GameObject* siori1_b = nullptr;
    GameObject* siori2_b = nullptr;
    GameObject* tboxkey_b = nullptr;
    GameObject* pliers_b = nullptr;
    GameObject* switch_b = nullptr;
    GameObject* hummer_b = nullptr;
    GameObject* photo_b = nullptr;
    GameObject* key_b = nullptr;
    GameObject* move = nullptr;
    SR_FIELDS(canvas2, candle1_b, candle2_b, candle3_b, siori1_b, siori2_b, tboxkey_b, pliers_b, switch_b,
              hummer_b, photo_b, key_b, move)

    void on_press() override;
};

// The candle in its stick: seen from two views, both lose it at once.
class Get_candle : public Script {
public:
    GameObject* back1 = nullptr;
    GameObject* back2 = nullptr;
    GameObject* item = nullptr;
    Clip itemget;
    SR_FIELDS(back1, back2, item, itemget)

    void on_press() override;
};

// The loose brick: the key behind it, which the photo pointed at.
class Get_key_r6 : public Script {
public:
    GameObject* bricks_open2 = nullptr;
    GameObject* key = nullptr;
    GameObject* photo = nullptr;
    Clip itemget;
    SR_FIELDS(bricks_open2, key, photo, itemget)

    void on_press() override;
};

// The nailed box on the desk: four blows of the hammer open it.
class Use_hummer : public Script {
public:
    GameObject* table_box2 = nullptr;
    GameObject* move_box_open = nullptr;
    GameObject* hummer = nullptr;
    Clip nezi;
    SR_FIELDS(table_box2, move_box_open, hummer, nezi)

    void on_press() override { run(usehummer()); }
    Sequence usehummer();
};

// The exit door: rattles without the key; with it, opens and leaves the room.
class Door_open_r6 : public Script {
public:
    GameObject* main_door = nullptr;
    GameObject* key = nullptr;
    Clip doorkey;
    Clip dooropen2;
    Clip boxclose;
    GameObject* move = nullptr;
    GameObject* move2 = nullptr;
    SR_FIELDS(main_door, key, doorkey, dooropen2, boxclose, move, move2)

    void on_press() override { run(open()); }
    Sequence open();
};

}  // namespace sr::rooms::room6
