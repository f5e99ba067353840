// Room 6's candle, the key behind the bricks, the hammer box and the exit
// door; the inventory is frame rows from the item table.
#pragma once

#include "platform/script.h"
#include "rooms/room6/common.h"

namespace sr::rooms::room6 {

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
