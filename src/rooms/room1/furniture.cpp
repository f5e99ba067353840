/*
 * Two press sequences that swap views by hiding one object and showing the next. Progress is read
 * from the scene itself, such as a spent icon, and nothing is spent until the needed item is in
 * hand.
 */
#include "rooms/room1/furniture.h"

#include "frame/navigation/navigation.h"

namespace sr::rooms::room1 {

using frame::kViewStepY;
using frame::step_camera;
using frame::takes_presses;

Sequence Move_box_box1::box1open() {
    if (!takes_presses(skey)) {  // opened earlier: look inside
        step_camera(maincamera, {0, kViewStepY, 0});
        play_se(world(), box2open);
        co_return;
    }
    if (!in_hand(world(), item::skey)) {  // locked: a glimpse above and back
        auto look = frame::glimpse(*this, maincamera, {0, kViewStepY, 0}, 0.2);
        play_se(world(), boxclose);
        co_await look;
        co_return;
    }
    spend(world(), skey, item::skey);
    hide(table_box1close);
    show(table_box1open1);
    show(get_gem2);
    play_se(world(), boxkey2);
}

Sequence Use_gem::use_gem() {
    // The gems share one item index, so being in hand can't tell one from two; both icons must
    // show as well.
    if (!(in_hand(world(), item::gem) && shown(gem1) && shown(gem2))) co_return;
    play_se(world(), kachi);
    spend(world(), gem1, item::gem);
    spend(world(), gem2, item::gem);
    hide(shelf1_owl);
    show(shelf1_owl_gem1);
    co_await wait(0.5);

    hide(shelf1_owl_gem1);
    show(shelf1_owl_gem2);
    hide(shelf1);
    show(shelf1_gem);
    show(use_memo2_2);
    object().destroy();
}

}  // namespace sr::rooms::room1
