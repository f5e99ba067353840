/*
 * Steps a letter wheel on each press and, on OK, tests the three wheels for O, W, L. The wheels
 * keep their letters as character codes, which a turn changes through a pointer.
 */
#include "rooms/room1/letter_lock.h"

namespace sr::rooms::room1 {

using frame::play_se;
using frame::spend;

Sequence LetterWheelButton::turn(int* letter, GameObject* label, Clip pi, int step) {
    play_se(world(), pi);
    tint_overlay(*this, kWhiteFlash);
    co_await wait(0.1);

    tint_overlay(*this, kWhiteRest);
    // Without a letter to turn, the press still clicks and flashes.
    if (!letter) co_return;
    *letter += step;
    // Down from 'A' (65) gives 64, which wraps to 'Z'; up from 'Z' (90) gives 91, which wraps to
    // 'A'.
    if (step < 0 && *letter < 'A') *letter = 'Z';
    if (step > 0 && *letter > 'Z') *letter = 'A';
    if (label && label->text()) label->text()->set_text(std::string(1, static_cast<char>(*letter)));
}

bool Alp_ok::owl() const {
    // An unwired wheel counts as a wrong letter.
    return Alp_l && Alp_l->alp_l == 'O' && Alp_c && Alp_c->alp_c == 'W' && Alp_r && Alp_r->alp_r == 'L';
}

Sequence Alp_ok::alp_ok() {
    play_se(world(), pi);
    tint_overlay(*this, kWhiteFlash);
    co_await wait(0.1);

    tint_overlay(*this, kWhiteRest);
    if (!owl()) co_return;
    co_await wait(0.3);

    play_se(world(), boxkey);
    // The second memo was the clue: spent in both its states, picked up or not.
    spend(world(), memo2_1, item::memo2_1);
    spend(world(), memo2_2, item::memo2_2);
    show(move_kinko_open);
    for (GameObject* button : {alp_l_u, alp_c_u, alp_r_u, alp_l_d, alp_c_d, alp_r_d}) destroy(button);
    object().destroy();
}

}  // namespace sr::rooms::room1
