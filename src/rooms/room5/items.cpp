#include "rooms/room5/items.h"

#include "frame/flags/tinter.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room5 {

void BgManager5::update() {
    World& w = world();
    frame::tint_backdrop(w, pliers_bg, {item::pliers});
    frame::tint_backdrop(w, umbrella_bg, {item::umbrella});
    frame::tint_backdrop(w, skey_bg, {item::skey});
    frame::tint_backdrop(w, light_bg, {item::light});
    frame::tint_backdrop(w, brush_bg, {item::brush});
    frame::tint_backdrop(w, nob_bg, {item::knob});
    frame::tint_backdrop(w, key_bg, {item::key});
}

void Open_itemabout5::on_press() {
    World& w = world();
    frame::zoom_row(w, item::pliers, pliers_b, canvas2, move);
    frame::zoom_row(w, item::umbrella, umbrella1_b, canvas2, move);
    frame::zoom_row(w, item::skey, skey_b, canvas2, move);
    frame::zoom_row(w, item::light, light_b, canvas2, move);
    frame::zoom_row(w, item::brush, brush_b, canvas2, move);
    frame::zoom_row(w, item::knob, nob_b, canvas2, move);
    frame::zoom_row(w, item::key, key_b, canvas2, move);
    hide(umbrella2_b);
}

void Use_knob::on_press() {
    if (!in_hand(world(), item::knob)) return;
    spend(world(), knob, item::knob);
    play_se(world(), itemuse);
    show(main_knob);
    show(door2);
    show(door_open);
    object().destroy();
}

Sequence Door_open_r5::open() {
    if (!in_hand(world(), item::key)) co_return;
    spend(world(), key, item::key);
    if (HitArea* h = object().hit_area()) h->set_enabled(false);  // the key turns once
    hide(move);
    hide(move2);
    play_se(world(), doorkey);
    frame::step_camera(maincamera, {0, frame::kViewStepY, 0});
    co_await wait(0.6);

    play_se(world(), dooropen);
    show(main_dooropen1);
    co_await wait(0.7);

    hide(main_dooropen1);
    show(main_dooropen2);
    frame::exit_room(world(), 5);  // the last room: no key to write
}

}  // namespace sr::rooms::room5
