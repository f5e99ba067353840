/*
 * Runs the dials of the combination locks and the OK button that checks them. A press on a dial
 * starts a sequence that flashes first and changes the value afterwards; the value lives in a
 * letter or digit, a panel's colour, or which picture is shown. Lock_ok compares these with its
 * row, and on a match applies the row's changes and destroys its own object. Its lists get their
 * sizes from the row at construction, and own_fields then offers each slot under the row's name
 * for it.
 */
#include "frame/dials/dials.h"

#include <algorithm>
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

// Wraps only in the direction of the step: 'Z' (90) plus 1 is 91 and becomes 'A', while 'A' minus
// 1 becomes 'Z'.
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
    // Tested after the flash, because the partner may be destroyed while this sequence waits. The
    // letter is kept in the partner alone, so both buttons turn one value.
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
    // Sprite before image, the same order as value(), so the colour is written back to where it
    // was read.
    if (color_panel->sprite()) color_panel->sprite()->set_colour(next);
    else if (color_panel->image()) color_panel->image()->set_colour(next);
}

Sequence Panel_figure::turn() {
    co_await press_flash(*this, panel, kBlack);
    // The dial's state is which picture is shown; the first shown one turns.
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!shown(figures[i])) continue;
        hide(figures[i]);
        show(figures[(i + 1) % figures.size()]);
        // Without this the loop would reach the picture just shown and turn it on again. With five
        // pictures, index 4 goes to (4 + 1) % 5 = 0; with none shown, a press changes nothing.
        break;
    }
}

char Panel_figure::reading() const {
    // Stops at nine pictures so that the reading stays a single digit, '1' to '9'.
    for (size_t i = 0; i < figures.size() && i < 9; ++i)
        if (shown(figures[i])) return static_cast<char>('1' + i);
    return 0;
}

char colour_letter(const Color& c) {
    // Same order as kColourCycle, since one index serves both: yellow is entry 3 and gives 'y'.
    // Reorder them together.
    static constexpr char kLetters[] = "rgbycm";
    for (size_t i = 0; i < kColourCycle.size(); ++i)
        if (same_colour(c, kColourCycle[i])) return kLetters[i];
    return 0;
}

namespace {
// Seconds as the double the same decimal would give, so 0.1 waits exactly
// as long as wait(0.1).
double seconds(double s) { return std::round(s * 1e6) / 1e6; }

Color panel_colour(const GameObject* o) {
    if (o && o->sprite()) return o->sprite()->colour();
    if (o && o->image()) return o->image()->colour();
    return Color{};
}
}  // namespace

// The lists are sized from `row` before it is moved into row_. Members initialise in declaration
// order, so row_ must stay declared after the lists.
Lock_ok::Lock_ok(std::shared_ptr<const LockRow> row)
    : wheels(row->wheels.size(), nullptr),
      colours(row->colours.size(), nullptr),
      needs(row->needs.size(), nullptr),
      shows(row->shows.size(), nullptr),
      hides(row->hides.size(), nullptr),
      buttons(row->buttons.size(), nullptr),
      spends(row->spends.size(), nullptr),
      row_(std::move(row)) {}

void Lock_ok::own_fields(FieldVisitor& f) {
    const LockRow& r = *row_;
    auto list = [&](const std::vector<std::string>& names, std::vector<GameObject*>& v) {
        for (size_t i = 0; i < names.size() && i < v.size(); ++i) f(names[i].c_str(), v[i]);
    };
    for (size_t i = 0; i < r.wheels.size() && i < wheels.size(); ++i) f(r.wheels[i].c_str(), wheels[i]);
    list(r.colours, colours);
    list(r.needs, needs);
    for (auto [name, slot] : {std::pair{&r.pressed, &pressed}, {&r.released, &released}, {&r.opens, &opens},
                              {&r.camera, &maincamera}})
        if (!name->empty()) f(name->c_str(), *slot);
    list(r.shows, shows);
    list(r.hides, hides);
    list(r.buttons, buttons);
    for (size_t i = 0; i < r.spends.size() && i < spends.size(); ++i) f(r.spends[i].first.c_str(), spends[i]);
    f(r.click.c_str(), click);
    f(r.boxkey.c_str(), boxkey);
}

// The answers set how many dials are read, so an empty answer passes and a missing or destroyed
// wheel counts as wrong. For answer "42", wheels[0] must read '4' and wheels[1] '2'.
bool Lock_ok::solved() const {
    const LockRow& r = *row_;
    for (size_t i = 0; i < r.answer.size(); ++i)
        if (i >= wheels.size() || !wheels[i] || wheels[i]->destroyed() || wheels[i]->reading() != r.answer[i])
            return false;
    for (size_t i = 0; i < r.colour_answer.size(); ++i)
        if (i >= colours.size() || !colours[i] || colour_letter(panel_colour(colours[i])) != r.colour_answer[i])
            return false;
    return std::all_of(needs.begin(), needs.end(), [](const GameObject* o) { return shown(o); });
}

void Lock_ok::on_press() {
    // check_ holds the latest run, and only rows with `busy` consult it; otherwise a press starts
    // another check.
    if (row_->busy && check_.running()) return;
    check_ = run(check());
}

Sequence Lock_ok::check() {
    const LockRow& r = *row_;
    if (pressed) {
        play_se(world(), click);
        show(pressed);
        hide(released);
        co_await wait(seconds(r.press_time));
        hide(pressed);
        show(released);
    } else {
        const Flash f = r.black ? kBlack : kWhite;
        play_se(world(), click);
        tint_overlay(*this, f.on);
        co_await wait(seconds(r.press_time));
        tint_overlay(*this, f.off);
    }
    // The dials are read once, after the press time. Turning one during the opening delay no
    // longer stops the lock from opening.
    if (!solved()) co_return;
    if (r.open_delay > 0) co_await wait(seconds(r.open_delay));

    play_se(world(), boxkey);
    // The clues that gave the answer are used up, picked up or not.
    for (size_t i = 0; i < spends.size(); ++i) spend(world(), spends[i], r.spends[i].second);
    for (GameObject* o : hides) hide(o);
    for (GameObject* b : buttons) destroy(b);
    show(opens);
    for (GameObject* o : shows) show(o);
    if (r.camera_dy) step_camera(maincamera, {0, r.camera_dy * kViewStepY, 0});
    // Kept last, as this sequence runs on the object it destroys and still needs its fields above.
    object().destroy();
}

}  // namespace sr::frame
