// Room 6's candle, the key behind the bricks, the hammer box and the exit
// door; the inventory is frame rows from the item table.
#pragma once

#include "platform/script.h"
#include "rooms/room6/common.h"

namespace sr::rooms::room6 {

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

}  // namespace sr::rooms::room6
