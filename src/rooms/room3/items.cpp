/*
 * Supplies room 3's inventory rows and handles the coin slots. A press spends the coin in hand and
 * shows its picture in the table box; those three pictures are also the only record of progress
 * that the final check reads.
 */
#include "rooms/room3/items.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room3 {

frame::Inventory inventory() {
    // Both flashlights share one slot. The flashlight's battery place and the
    // book's page, opened on the panel, start closed each time.
    return {.items = {{"coin1", item::coin1, "coin1_bg", "coin1_b"},
                      {"coin2", item::coin2, "coin2_bg", "coin2_b"},
                      {"coin3", item::coin3, "coin3_bg", "coin3_b"},
                      {"battery", item::battery, "battery_bg", "battery_b"},
                      {"light1", item::light1, "light_bg", "light1_b"},
                      {"light2", item::light2, "light_bg", "light2_b"},
                      {"book", item::book, "book_bg", "book1_b"},
                      {"tboxkey", item::tboxkey, "tboxkey_bg", "tboxkey_b"},
                      {"key", item::key, "key_bg", "key_b"}},
            .slot_kinds = false,
            .tinter = "BgManager3",
            .zoom_button = "Open_Itemabout3",
            .second_looks = {"book2_b", "light_battery1_b", "light_battery2_b", "light_battery3_b"}};
}

void Use_coin::on_press() {
    World& w = world();
    // The three tests are separate and each coin has its own place, so order does not matter:
    // coin2 always fills table_box_c.
    if (in_hand(w, item::coin1)) {
        spend(w, coin1, item::coin1);
        play_se(w, kachi);
        show(table_box_l);
    }
    if (in_hand(w, item::coin2)) {
        spend(w, coin2, item::coin2);
        play_se(w, kachi);
        show(table_box_c);
    }
    if (in_hand(w, item::coin3)) {
        spend(w, coin3, item::coin3);
        play_se(w, kachi);
        show(table_box_r);
    }
    // Checked on every press, after the coins, so the press that fits the last one also opens the
    // way. With left and right filled, coin2 completes the set.
    if (shown(table_box_l) && shown(table_box_c) && shown(table_box_r)) {
        show(move_table_boxopen);
        // Comes last because the code above still uses this script's object and fields.
        object().destroy();
    }
}

}  // namespace sr::rooms::room3
