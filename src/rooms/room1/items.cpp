#include "rooms/room1/items.h"

#include "frame/flags/tinter.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room1 {

using frame::flags;

void Bgmanager1::update() {
    World& w = world();
    frame::tint_backdrop(w, pen_bg, {item::pen});
    frame::tint_backdrop(w, memo1_bg, {item::memo1_1, item::memo1_2});
    frame::tint_backdrop(w, memo2_bg, {item::memo2_1, item::memo2_2});
    frame::tint_backdrop(w, usb_bg, {item::usb});
    frame::tint_backdrop(w, gem_bg, {item::gem});
    frame::tint_backdrop(w, skey_bg, {item::skey});
    frame::tint_backdrop(w, key_bg, {item::key});
}

void Openitemabout1::on_press() {
    World& w = world();
    frame::zoom_row(w, item::pen, pen_b, canvas2, move);
    frame::zoom_row(w, item::memo1_1, memo1_1_b, canvas2, move);
    frame::zoom_row(w, item::memo1_2, memo1_2_b, canvas2, move);
    frame::zoom_row(w, item::memo2_1, memo2_1_b, canvas2, move);
    frame::zoom_row(w, item::memo2_2, memo2_2_b, canvas2, move);
    frame::zoom_row(w, item::usb, usb_b, canvas2, move);
    // Both gems share index 7: show the picture of each gem picked up so far.
    if (in_hand(w, item::gem)) {
        if (gem1 && gem1->shown()) show(gem1_b);
        if (gem2 && gem2->shown()) show(gem2_b);
        show(canvas2);
        hide(move);
    } else {
        hide(gem1_b);
        hide(gem2_b);
    }
    frame::zoom_row(w, item::skey, skey_b, canvas2, move);
    frame::zoom_row(w, item::key, key_b, canvas2, move);
}

void Get_memo1_2::on_press() {
    if (!in_hand(world(), item::pen)) return;
    spend(world(), pen, item::pen);
    play_se(world(), memo1);
    flags(world()).set(item::memo1_1, false);
    flags(world()).set(item::memo1_2, true);
    show(memo1_2);
    hide(memo1_1);
    show(memo1_2_b);
    hide(memo1_1_b);
}

void Get_memo2_2::on_press() {
    play_se(world(), memo2);
    // The turned memo is the one item in hand. The memo's zoom picture can
    // still be pressed after another icon was taken from the bar beneath the
    // panel, so clearing only the first state could leave two items in hand.
    flags(world()).ResetFlags();
    flags(world()).set(item::memo2_2, true);
    show(memo2_2);
    hide(memo2_1);
    show(memo2_2_b);
    hide(memo2_1_b);
}

Sequence Door_open::open() {
    if (!in_hand(world(), item::key)) {
        play_se(world(), doorclose);
        co_return;
    }
    spend(world(), key, item::key);
    if (HitArea* h = object().hit_area()) h->set_enabled(false);  // no second opening
    hide(move);
    hide(move2);
    play_se(world(), doorkey);
    co_await wait(0.6);

    play_se(world(), dooropen);
    hide(main2);
    show(main2_open1);
    co_await wait(0.7);

    hide(main2_open1);
    show(main2_open2);
    frame::exit_room(world(), 1);
}

}  // namespace sr::rooms::room1
