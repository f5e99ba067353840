/*
 * Handles the item display of Room 4 and its way out. The selection flags decide which backdrop
 * and zoom picture belong to the item in hand. Use_gear turns the two gears into shown objects and
 * then reveals door_open, while Door_open_r4 plays the exit as a timed sequence and checks no item
 * itself.
 */
#include "rooms/room4/items.h"

#include "frame/flags/tinter.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room4 {

void BgManager4::update() {
    World& w = world();
    frame::tint_backdrop(w, skey_bg, {item::skey});
    frame::tint_backdrop(w, memo_bg, {item::memo1, item::memo2});
    frame::tint_backdrop(w, driver_bg, {item::driver});
    frame::tint_backdrop(w, valve_bg, {item::valve});
    frame::tint_backdrop(w, box_bg, {item::box1, item::box2open, item::box3open, item::box4});
    frame::tint_backdrop(w, gear1_bg, {item::gear1});
    frame::tint_backdrop(w, gear2_bg, {item::gear2});
}

void Open_itemabout4::on_press() {
    World& w = world();
    const struct {
        int index;
        GameObject* picture;
    } rows[] = {
        {item::skey, skey_b},         {item::memo1, memo1_b},   {item::memo2, memo2_b},
        {item::driver, driver_b},     {item::valve, valve_b},   {item::box1, box1_b},
        {item::box2open, box2open_b}, {item::box3open, box3open_b}, {item::box4, box4_b},
        {item::gear1, gear1_b},       {item::gear2, gear2_b},
    };
    for (const auto& row : rows) frame::zoom_row(w, row.index, row.picture, canvas2, move);
    hide(box1open_b);
    hide(box4open_b);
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
    // Reads the shown gears, not the hand, so the order of fitting is free: gear2 alone fails on
    // door_gear1, and gear1 then passes in the same press.
    if (shown(door_gear1) && shown(door_gear2)) {
        show(door_open);
        hide(move_door);
    }
}

Sequence Door_open_r4::open() {
    // Done before the wait, as the sequence gives control back there and presses could otherwise
    // start it again.
    if (HitArea* h = object().hit_area()) h->set_enabled(false);  // no second opening
    hide(move);
    hide(move2);
    play_se(world(), dooropen);
    co_await wait(0.7);

    show(main3);
    frame::exit_room(world(), 4);
}

}  // namespace sr::rooms::room4
