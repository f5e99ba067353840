// Room 3's item uses: the flashlight chain, the coin slots and the exit door.
// The inventory is frame rows from the item table.
#pragma once

#include "platform/script.h"
#include "rooms/room3/common.h"

namespace sr::rooms::room3 {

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
