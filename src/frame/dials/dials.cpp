#include "frame/dials/dials.h"

#include <cmath>
#include <string>

#include "frame/dials/colour.h"
#include "frame/kit.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::frame {

namespace {

void show_text(GameObject* label, std::string s) {
    if (label && label->text()) label->text()->set_text(std::move(s));
}

void turn_letter(int& letter, int step, GameObject* label) {
    letter += step;
    if (step < 0 && letter < 'A') letter = 'Z';
    if (step > 0 && letter > 'Z') letter = 'A';
    show_text(label, std::string(1, static_cast<char>(letter)));
}

// One step of a digit, 0 to 9 and round; a start value above 9 goes to 0.
void turn_digit(int& number, int step, GameObject* label) {
    number += step;
    if (number > 9) number = 0;
    if (number < 0) number = 9;
    show_text(label, std::to_string(number));
}

}  // namespace

Sequence Panel_alp_az::alp_az() {
    co_await press_flash(*this, panel, kWhite);
    turn_letter(alp, step, alp_text);
}

Sequence Panel_alp_za::alp_za() {
    co_await press_flash(*this, panel, kWhite);
    if (!Alp || Alp->destroyed()) co_return;
    turn_letter(Alp->alp, step, alp_text);
}

Sequence Panel_number::numberpanel() {
    co_await press_flash(*this, panel, kWhite);
    turn_digit(number, 1, number_panel);
}

Sequence Panel_number_turn::numberpanel() {
    co_await press_flash(*this, panel, kWhite);
    if (!Number || Number->destroyed()) co_return;
    turn_digit(Number->number, step, number_panel);
}

Color Panel_color::value() const {
    if (color_panel && color_panel->sprite()) return color_panel->sprite()->colour();
    if (color_panel && color_panel->image()) return color_panel->image()->colour();
    return Color{};
}

Sequence Panel_color::colorpanel() {
    co_await press_flash(*this, panel, kBlack);
    if (!color_panel) co_return;
    Color next = next_colour(value());
    if (color_panel->sprite()) color_panel->sprite()->set_colour(next);
    else if (color_panel->image()) color_panel->image()->set_colour(next);
}

Sequence Panel_figure::turn() {
    co_await press_flash(*this, panel, kBlack);
    // The dial's state is which picture is shown; the first shown one turns.
    GameObject* const figures[] = {figure1, figure2, figure3, figure4, figure5};
    for (int i = 0; i < 5; ++i) {
        if (!shown(figures[i])) continue;
        hide(figures[i]);
        show(figures[(i + 1) % 5]);
        break;
    }
}

char Panel_figure::reading() const {
    const GameObject* const figures[] = {figure1, figure2, figure3, figure4, figure5};
    for (int i = 0; i < 5; ++i)
        if (shown(figures[i])) return static_cast<char>('1' + i);
    return 0;
}

char colour_letter(const Color& c) {
    static constexpr char kLetters[] = "rgbycm";
    for (size_t i = 0; i < kColourCycle.size(); ++i)
        if (same_colour(c, kColourCycle[i])) return kLetters[i];
    return 0;
}

namespace {
// A float field's seconds as the double the same decimal would give, so a
// preset 0.1 waits exactly as long as wait(0.1).
double seconds(float f) { return std::round(static_cast<double>(f) * 1e6) / 1e6; }

Color panel_colour(const GameObject* o) {
    if (o && o->sprite()) return o->sprite()->colour();
    if (o && o->image()) return o->image()->colour();
    return Color{};
}
}  // namespace

bool Lock_ok::solved() const {
    const Wheel* const wheels[] = {wheel1, wheel2, wheel3, wheel4};
    for (size_t i = 0; i < answer.size(); ++i)
        if (i >= 4 || !wheels[i] || wheels[i]->destroyed() || wheels[i]->reading() != answer[i]) return false;
    const GameObject* const panels[] = {colour1, colour2, colour3};
    for (size_t i = 0; i < colour_answer.size(); ++i)
        if (i >= 3 || !panels[i] || colour_letter(panel_colour(panels[i])) != colour_answer[i]) return false;
    const GameObject* const wanted[] = {need1, need2, need3};
    for (int i = 0; i < needs; ++i)
        if (i >= 3 || !shown(wanted[i])) return false;
    return true;
}

void Lock_ok::on_press() {
    if (busy && check_.running()) return;
    check_ = run(check());
}

Sequence Lock_ok::check() {
    if (pressed) {
        play_se(world(), click);
        show(pressed);
        hide(released);
        co_await wait(seconds(press_time));
        hide(pressed);
        show(released);
    } else {
        const Flash f = black ? kBlack : kWhite;
        play_se(world(), click);
        tint_overlay(*this, f.on);
        co_await wait(seconds(press_time));
        tint_overlay(*this, f.off);
    }
    if (!solved()) co_return;
    if (open_delay > 0) co_await wait(seconds(open_delay));

    play_se(world(), boxkey);
    opening();
    for (GameObject* o : {hide1, hide2, hide3, hide4, hide5, hide6, hide7, hide8}) hide(o);
    for (GameObject* b : {button1, button2, button3, button4, button5, button6}) destroy(b);
    for (GameObject* o : {opens, show1, show2}) show(o);
    if (camera_dy) step_camera(maincamera, {0, camera_dy * kViewStepY, 0});
    object().destroy();
}

}  // namespace sr::frame
