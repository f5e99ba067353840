/*
 * Counts a digit wheel up on each press and, on OK, opens the box if the three wheels hold 6, 2,
 * 3.
 */
#include "rooms/room1/number_lock.h"

#include <string>

namespace sr::rooms::room1 {

using frame::play_se;

Sequence NumberWheel::count_up(int* number, GameObject* label, Clip pi) {
    play_se(world(), pi);
    tint_overlay(*this, kWhiteFlash);
    co_await wait(0.1);

    tint_overlay(*this, kWhiteRest);
    *number += 1;
    if (*number > 9) *number = 0;  // also a start value above 9
    // The label only displays the digit; the wheel counts even without one.
    if (label && label->text()) label->text()->set_text(std::to_string(*number));
}

bool Numpanel_ok::six_two_three() const {
    return Number_l && Number_l->number_l == 6 && Number_c && Number_c->number_c == 2 && Number_r &&
           Number_r->number_r == 3;
}

Sequence Numpanel_ok::numpanel_ok() {
    play_se(world(), pi);
    tint_overlay(*this, kWhiteFlash);
    co_await wait(0.1);

    tint_overlay(*this, kWhiteRest);
    // A wrong number ends here, after the click and flash, and leaves the wheels as they stand.
    if (!six_two_three()) co_return;
    co_await wait(0.3);

    play_se(world(), boxkey);
    show(move_box1open);
    for (GameObject* button : {numpanel_l, numpanel_c, numpanel_r}) destroy(button);
    object().destroy();
}

}  // namespace sr::rooms::room1
