/*
 * Supplies room 4's inventory rows and fits the two gears into the door. Each gear's picture on
 * the door doubles as the record that it is in place, and the door is released once both show.
 */
#include "rooms/room4/items.h"

#include "frame/scenes/rooms.h"

namespace sr::rooms::room4 {

// Rows that share a slot name the same backdrop, as both memos do. Get_gear2 in register.cpp swaps
// box4open_b for box2open_b, the zoom picture of the box2open row.
frame::Inventory inventory() {
    // The box takes turns in one slot; its in-between pictures, opened on
    // the panel, start hidden each time.
    return {.items = {{"skey", item::skey, "skey_bg", "skey_b"},
                      {"memo1", item::memo1, "memo_bg", "memo1_b"},
                      {"memo2", item::memo2, "memo_bg", "memo2_b"},
                      {"driver", item::driver, "driver_bg", "driver_b"},
                      {"valve", item::valve, "valve_bg", "valve_b"},
                      {"box1", item::box1, "box_bg", "box1_b"},
                      {"box2open", item::box2open, "box_bg", "box2open_b"},
                      {"box3open", item::box3open, "box_bg", "box3open_b"},
                      {"box4", item::box4, "box_bg", "box4_b"},
                      {"gear1", item::gear1, "gear1_bg", "gear1_b"},
                      {"gear2", item::gear2, "gear2_bg", "gear2_b"}},
            .tinter = "BgManager4",
            .zoom_button = "Open_itemabout4",
            .second_looks = {"box1open_b", "box4open_b"}};
}

void Use_gear::on_press() {
    World& w = world();
    if (in_hand(w, item::gear1)) {
        spend(w, gear1, item::gear1);
        play_se(w, kachi);
        show(door_gear1);
    }
    if (in_hand(w, item::gear2)) {
        spend(w, gear2, item::gear2);
        play_se(w, kachi);
        show(door_gear2);
    }
    // One gear alone changes nothing here. This object stays, so a further press would just repeat
    // the same show and hide.
    if (shown(door_gear1) && shown(door_gear2)) {
        show(door_open);
        hide(move_door);
    }
}

}  // namespace sr::rooms::room4
