#include "frame/dials/dials.h"

#include <string>

#include "frame/dials/colour.h"
#include "frame/kit.h"

namespace sr::frame {

namespace {

constexpr double kOpenDelay = 0.3;  // between a right answer and the lock opening

void show_text(GameObject* label, std::string s) {
    if (label && label->text()) label->text()->set_text(std::move(s));
}

void turn_letter(int& letter, int step, GameObject* label) {
    letter += step;
    if (step < 0 && letter < 'A') letter = 'Z';
    if (step > 0 && letter > 'Z') letter = 'A';
    show_text(label, std::string(1, static_cast<char>(letter)));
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
    number += 1;
    if (number > 9) number = 0;
    show_text(number_panel, std::to_string(number));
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

bool Lock_ok::solved() const {
    const Wheel* const wheels[] = {wheel1, wheel2, wheel3};
    for (size_t i = 0; i < answer.size(); ++i)
        if (i >= 3 || !wheels[i] || wheels[i]->destroyed() || wheels[i]->reading() != answer[i]) return false;
    const GameObject* const wanted[] = {need1, need2, need3};
    for (int i = 0; i < needs; ++i)
        if (i >= 3 || !shown(wanted[i])) return false;
    return true;
}

void Lock_ok::on_press() {
    if (busy && checking_) return;
    run(check());
}

Sequence Lock_ok::check() {
    checking_ = true;
    co_await press_flash(*this, click, black ? kBlack : kWhite);
    if (!solved()) {
        checking_ = false;
        co_return;
    }
    co_await wait(kOpenDelay);

    play_se(world(), boxkey);
    opening();
    show(opens);
    for (GameObject* b : {button1, button2, button3, button4, button5, button6}) destroy(b);
    object().destroy();
}

}  // namespace sr::frame
