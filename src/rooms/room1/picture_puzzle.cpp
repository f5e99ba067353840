#include "rooms/room1/picture_puzzle.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::rooms::room1 {

constexpr float X = frame::kViewStepX, Y = frame::kViewStepY;

// Every push: its sound, a look at the pushed picture for 0.1 s, and back
// to the picture's view (a glimpse returns where it started).
constexpr double kPush = 0.1;

Sequence Pict_d::pict_d() {
    play_se(world(), pictmove);
    co_await frame::glimpse(*this, maincamera, {0, Y, 0}, kPush);
    // A down push is the first and the fourth of the answer: a wrong one
    // still starts a new try.
    pictnum = (pictnum == 0 || pictnum == 3) ? pictnum + 1 : 1;
}

Sequence Pict_l::pict_l() {
    play_se(world(), pictmove);
    co_await frame::glimpse(*this, maincamera, {-X, Y, 0}, kPush);
    if (Pictnum) Pictnum->pictnum = Pictnum->pictnum == 1 ? 2 : 0;
}

Sequence Pict_r::pict_r() {
    play_se(world(), pictmove);
    co_await frame::glimpse(*this, maincamera, {X, Y, 0}, kPush);
    if (Pictnum) Pictnum->pictnum = Pictnum->pictnum == 2 ? 3 : 0;
}

Sequence Pict_u::pict_u() {
    play_se(world(), pictmove);
    co_await frame::glimpse(*this, maincamera, {0, 2 * Y, 0}, kPush);
    if (!Pictnum) co_return;
    if (Pictnum->pictnum != 4) {
        Pictnum->pictnum = 0;
        co_return;
    }
    take_picture_away();
}

void Pict_u::take_picture_away() {
    play_se(world(), pictremove);
    hide(pict);
    show(kinko);
    // The first memo was the clue: spent in both its states, picked up or not.
    spend(world(), memo1_1, item::memo1_1);
    spend(world(), memo1_2, item::memo1_2);
    show(move_kinko_alp);
    hide(main);
    show(main2);
    for (GameObject* button : {move_pict_d, move_pict_l, move_pict_r}) destroy(button);
    object().destroy();
}

}  // namespace sr::rooms::room1
