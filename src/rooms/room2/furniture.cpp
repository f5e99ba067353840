/*
 * Opens three pieces of furniture with items, keeping no progress flags of its own: what has been
 * done is read back from which parts are shown and whether an item's icon still takes presses.
 */
#include "rooms/room2/furniture.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::rooms::room2 {

using frame::step_camera;
using frame::takes_presses;

Sequence Use_parts::useparts() {
    if (in_hand(world(), item::parts_b)) {
        spend(world(), parts_b, item::parts_b);
        play_se(world(), kachi);
        show(box_parts_b);
    }
    if (in_hand(world(), item::parts_w)) {
        spend(world(), parts_w, item::parts_w);
        play_se(world(), kachi);
        show(box_parts_w);
    }
    // The parts may go in either way round: with only parts_b shown the press ends here, and a
    // later one with parts_w in hand gets past.
    if (!(shown(box_parts_b) && shown(box_parts_w))) co_return;
    co_await wait(0.3);

    play_se(world(), boxkey);
    show(move_box_open);
    object().destroy();
}

void Move_box_boxopen_r2::on_press() {
    if (!takes_presses(skey)) {  // unlocked earlier: look inside
        step_camera(maincamera, {0, frame::kViewStepY, 0});
        play_se(world(), box1open);
        return;
    }
    if (!in_hand(world(), item::skey)) return;
    // Spending the key is what sends later presses into the branch above; this press unlocks
    // without looking in.
    spend(world(), skey, item::skey);
    play_se(world(), boxkey2);
}

Sequence Move_wshelf_open::wshelfopen() {
    if (!takes_presses(driver)) {  // the plate is off
        step_camera(maincamera, {0, -2 * frame::kViewStepY, 0});
        play_se(world(), box2open);
        co_return;
    }
    hide(wshelf);
    show(wshelfclose);
    play_se(world(), boxclose);
    co_await wait(0.2);

    show(wshelf);
    hide(wshelfclose);
}

}  // namespace sr::rooms::room2
