#include "rooms/room4/cabinet_locks.h"

#include "frame/dials/colour.h"

namespace sr::rooms::room4 {

using frame::play_se;
using frame::spend;

namespace {

bool colour_is(const GameObject* circle, Color c) {
    return circle && circle->sprite() && frame::same_colour(circle->sprite()->colour(), c);
}

constexpr Color kGreen{0, 1, 0, frame::kDialAlpha};
constexpr Color kRed{1, 0, 0, frame::kDialAlpha};
constexpr Color kYellow{1, 1, 0, frame::kDialAlpha};

}  // namespace

Sequence Cabinet1_color_ok::colorok() {
    show(kitchen_cabinet_panel2);
    play_se(world(), kachi);
    co_await wait(0.2);

    hide(kitchen_cabinet_panel2);
    // Two checks that end in the same frame must not open the cabinet twice.
    if (object().destroy_pending()) co_return;
    if (!colour_is(maru_l, kGreen) || !colour_is(maru_c, kRed) || !colour_is(maru_r, kYellow)) co_return;
    play_se(world(), boxkey);
    hide(maru_color_c);
    hide(maru_color_l);
    hide(maru_color_r);
    hide(move_cabinet1_panel);
    show(move_cabinet1_open);
    frame::step_camera(maincamera, kStepDown);
    object().destroy();
}

Sequence Cabinet2_num_ok::numberok() {
    play_se(world(), panel);
    tint_overlay(*this, kWhiteFlash);
    co_await wait(0.1);

    tint_overlay(*this, kWhiteRest);
    if (object().destroy_pending()) co_return;
    auto is = [](const frame::Panel_number* dial, int digit) { return dial && dial->number == digit; };
    if (!is(number_1, 3) || !is(number_2, 2) || !is(number_3, 4) || !is(number_4, 3)) co_return;
    play_se(world(), boxkey);
    // The memos held the code: spent, picked up or not.
    spend(world(), memo1, item::memo1);
    spend(world(), memo2, item::memo2);
    hide(num_1_panel);
    hide(num_2_panel);
    hide(num_3_panel);
    hide(num_4_panel);
    show(move_cabinet2_open);
    hide(move_cabinet2_panel);
    frame::step_camera(maincamera, kStepDown);
    object().destroy();
}

Sequence Cabinet3_alp_ok::alp_ok() {
    play_se(world(), pi);
    tint_overlay(*this, kWhiteFlash);
    co_await wait(0.1);

    tint_overlay(*this, kWhiteRest);
    if (object().destroy_pending()) co_return;
    auto is = [](const frame::Panel_alp_az* dial, char letter) { return dial && dial->alp == letter; };
    if (!is(Alp1, 'H') || !is(Alp2, 'E') || !is(Alp3, 'A')) co_return;
    play_se(world(), boxkey);
    hide(alp1_az_panel);
    hide(alp1_za_panel);
    hide(alp2_az_panel);
    hide(alp2_za_panel);
    hide(alp3_az_panel);
    hide(alp3_za_panel);
    show(move_cabinet3_open);
    hide(move_cabinet3_panel);
    frame::step_camera(maincamera, kStepUp);
    object().destroy();
}

void Cabinet4_button::on_press() {
    if (button >= 0 && button <= 2) {
        ++button;
        posi += 1;
    } else if (button == 3 || button == 4) {
        ++button;
        posi -= 1;
    } else if (button == 5) {
        // Back at the bottom: anchored again, so no drift can build up.
        button = 0;
        posi = -1.5f;
    }
    play_se(world(), kachi);
    Vec3 p = object().local_position();
    object().set_local_position({p.x, posi, p.z});
}

Sequence Cabinet4_button_ok::buttonok() {
    play_se(world(), kachi);
    show(kitchen_cabinet4_panel2);
    co_await wait(0.2);

    hide(kitchen_cabinet4_panel2);
    if (object().destroy_pending()) co_return;
    auto is = [](const Cabinet4_button* s, int a, int b) { return s && (s->button == a || s->button == b); };
    if (!is(Button1, 2, 4) || !is(Button2, 3, 3) || !is(Button3, 0, 0) || !is(Button4, 1, 5)) co_return;
    play_se(world(), boxkey);
    show(move_cabinet4_open);
    hide(move_cabinet4_panel);
    frame::step_camera(maincamera, kStepUp);
    object().destroy();
}

}  // namespace sr::rooms::room4
