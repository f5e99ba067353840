/*
 * Ties the inventory's looks to the item in hand and runs the two steps that change it for good,
 * unfolding the memo and leaving through the door. The selection flags are the shared state: the
 * backdrops and the zoom panel read them, while the memo change writes them. Both the zoom button
 * and the memo change ask at_memo_view which face of memo2 to show, so the two agree for the same
 * camera position.
 */
#include "rooms/room2/items.h"

#include <array>

#include "frame/flags/tinter.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room2 {

using frame::flags;

void BgManager2::update() {
    World& w = world();
    frame::tint_backdrop(w, battery_bg, {item::battery});
    frame::tint_backdrop(w, parts_b_bg, {item::parts_b});
    frame::tint_backdrop(w, parts_w_bg, {item::parts_w});
    frame::tint_backdrop(w, skey_bg, {item::skey});
    frame::tint_backdrop(w, driver_bg, {item::driver});
    frame::tint_backdrop(w, memo_bg, {item::memo1, item::memo2});
    frame::tint_backdrop(w, card_bg, {item::card});
}

bool at_memo_view(const GameObject* camera) {
    if (!camera) return false;
    static constexpr std::array<Vec3, 3> kMemoViews{{{0, -10, -10}, {0, -20, -10}, {0, -30, -10}}};
    Vec3 p = camera->world_position();
    for (const Vec3& v : kMemoViews) {
        Vec3 d = p - v;
        // Compares the squared distance, so the camera must be within 0.00001 units of a view:
        // 0.001 off gives 1e-6 and fails.
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return true;
    }
    return false;
}

void OpenAbout2::on_press() {
    World& w = world();
    frame::zoom_row(w, item::battery, battery_b, canvas2, move);
    frame::zoom_row(w, item::parts_b, parts_b_b, canvas2, move);
    frame::zoom_row(w, item::parts_w, parts_w_b, canvas2, move);
    frame::zoom_row(w, item::skey, skey_b, canvas2, move);
    frame::zoom_row(w, item::driver, driver_b, canvas2, move);
    frame::zoom_row(w, item::memo1, memo1_b, canvas2, move);
    // memo2 has two pictures, so it can't be a plain row like the others; one is hidden as the
    // other is shown.
    if (in_hand(w, item::memo2)) {
        show(canvas2);
        hide(move);
        bool violet = at_memo_view(maincamera);
        if (violet) {
            show(memo3_b);
            hide(memo2_b);
        } else {
            hide(memo3_b);
            show(memo2_b);
        }
    } else {
        hide(memo2_b);
        hide(memo3_b);
    }
    frame::zoom_row(w, item::card, card_b, canvas2, move);
}

void Get_memo2::on_press() {
    play_se(world(), memo2s);
    // Both flags change together, so the selection passes from memo1 to memo2 and the zoom button
    // then takes the memo2 branch.
    flags(world()).set(item::memo1, false);
    flags(world()).set(item::memo2, true);
    show(memo2);
    hide(memo1);
    hide(memo1_b);
    show(at_memo_view(maincamera) ? memo3_b : memo2_b);
}

// Without the card a press does nothing. With it, the room is left 1.4 s after the press (0.3 +
// 0.6 + 0.5).
Sequence Door_open_r2::open() {
    if (!in_hand(world(), item::card)) co_return;
    spend(world(), card, item::card);
    set_hotspot(*this, false);  // no second opening
    hide(move);
    hide(move2);
    hide(door1);
    show(door2);
    hide(main);
    show(main_dooropen1);
    co_await wait(0.3);

    play_se(world(), doorkey);
    co_await wait(0.6);

    frame::step_camera(maincamera, {0, -frame::kViewStepY, 0});
    co_await wait(0.5);

    play_se(world(), dooropen);
    show(main_dooropen2);
    hide(main_dooropen1);
    frame::exit_room(world(), 2);  // unlocks Room 6
}

}  // namespace sr::rooms::room2
