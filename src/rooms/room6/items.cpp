/*
 * Builds Room 6's item table and runs the hummer's use, which spends the item, repeats one sound
 * and then shows the opened box.
 */
#include "rooms/room6/items.h"

#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room6 {

// The cabinetswitch row's pictures are named switch_bg and switch_b, unlike its icon.
frame::Inventory inventory() {
    // The three candles take turns in one slot, and so do the two bookmarks.
    return {.items = {{"candle1", item::candle1, "candle_bg", "candle1_b"},
                      {"candle2", item::candle2, "candle_bg", "candle2_b"},
                      {"candle3", item::candle3, "candle_bg", "candle3_b"},
                      {"siori1", item::siori1, "siori_bg", "siori1_b"},
                      {"siori2", item::siori2, "siori_bg", "siori2_b"},
                      {"tboxkey", item::tboxkey, "tboxkey_bg", "tboxkey_b"},
                      {"pliers", item::pliers, "pliers_bg", "pliers_b"},
                      {"cabinetswitch", item::cabinetswitch, "switch_bg", "switch_b"},
                      {"hummer", item::hummer, "hummer_bg", "hummer_b"},
                      {"photo", item::photo, "photo_bg", "photo_b"},
                      {"key", item::key, "key_bg", "key_b"}},
            .slot_kinds = false,
            .tinter = "BgManager6",
            .zoom_button = "Open_itemabout6"};
}

Sequence Use_hummer::usehummer() {
    // Without the item in hand this ends silently and changes nothing.
    if (!in_hand(world(), item::hummer)) co_return;
    // Spent before the first wait, so a run started during the waits meets the in-hand test with
    // the item already spent.
    spend(world(), hummer, item::hummer);
    play_se(world(), nezi);
    co_await wait(0.3);
    play_se(world(), nezi);
    co_await wait(0.3);
    play_se(world(), nezi);
    co_await wait(0.3);
    // Three waits of 0.3 s put this fourth sound and the opening together at 0.9 s.
    play_se(world(), nezi);
    show(move_box_open);
    show(table_box2);
    object().destroy();
}

}  // namespace sr::rooms::room6
