/*
 * Turns presses into changes to room 6's items: things are picked up, used up or shown enlarged,
 * while a per-frame update tints the slot backdrops. Pick-ups finish within the press itself. The
 * hammer box and the door instead check what is in hand, then run as sequences that pause between
 * sounds.
 */
#include "rooms/room6/items.h"

#include "frame/flags/tinter.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room6 {

void BgManager6::update() {
    World& w = world();
    frame::tint_backdrop(w, candle_bg, {item::candle1, item::candle2, item::candle3});
    frame::tint_backdrop(w, siori_bg, {item::siori1, item::siori2});
    frame::tint_backdrop(w, tboxkey_bg, {item::tboxkey});
    frame::tint_backdrop(w, pliers_bg, {item::pliers});
    frame::tint_backdrop(w, switch_bg, {item::cabinetswitch});
    frame::tint_backdrop(w, hummer_bg, {item::hummer});
    frame::tint_backdrop(w, photo_bg, {item::photo});
    frame::tint_backdrop(w, key_bg, {item::key});
}

void Open_itemabout6::on_press() {
    World& w = world();
    GameObject* pictures[] = {candle1_b, candle2_b, candle3_b, siori1_b, siori2_b, tboxkey_b,
                              pliers_b,  switch_b,  hummer_b,  photo_b,  key_b};
    // Rows count from 1 and the array from 0, so row 1 gets candle1_b and row 11 gets key_b;
    // reordering the array would pair pictures with the wrong rows.
    for (int k = 1; k <= 11; ++k) frame::zoom_row(w, k, pictures[k - 1], canvas2, move);
}

void Get_candle::on_press() {
    play_se(world(), itemget);
    show(back1);
    show(back2);
    show(item);
    object().destroy();
}

void Get_key_r6::on_press() {
    play_se(world(), itemget);
    spend(world(), photo, item::photo);  // its job is done, in hand or not
    show(bricks_open2);
    show(key);
    object().destroy();
}

// Three waits of 0.3 s put the fourth blow 0.9 s after the first. The object is destroyed last
// because the sequence runs on it.
Sequence Use_hummer::usehummer() {
    if (!in_hand(world(), item::hummer)) co_return;
    spend(world(), hummer, item::hummer);
    play_se(world(), nezi);
    co_await wait(0.3);
    play_se(world(), nezi);
    co_await wait(0.3);
    play_se(world(), nezi);
    co_await wait(0.3);
    play_se(world(), nezi);
    show(move_box_open);
    show(table_box2);
    object().destroy();
}

Sequence Door_open_r6::open() {
    if (!in_hand(world(), item::key)) {
        play_se(world(), boxclose);
        co_return;
    }
    spend(world(), key, item::key);
    if (HitArea* h = object().hit_area()) h->set_enabled(false);  // no second opening
    hide(move);
    hide(move2);
    play_se(world(), doorkey);
    co_await wait(0.6);

    play_se(world(), dooropen2);
    show(main_door);
    frame::exit_room(world(), 6);
}

}  // namespace sr::rooms::room6
