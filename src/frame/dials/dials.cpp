#include "frame/dials/dials.h"

#include <string>

#include "frame/dials/colour.h"
#include "frame/sound/sound.h"

namespace sr::frame {

namespace {

constexpr double kFlash = 0.1;
constexpr Color kWhiteFlash{1, 1, 1, 0.2f}, kWhiteRest{1, 1, 1, 0};
constexpr Color kBlackFlash{0, 0, 0, 0.2f}, kBlackRest{0, 0, 0, 0};

void tint(GameObject& o, const Color& c) {
    if (o.sprite()) o.sprite()->set_colour(c);
}

void show_text(GameObject* label, std::string s) {
    if (label && label->text()) label->text()->set_text(std::move(s));
}


}  // namespace

Sequence Panel_alp_az::alp_az() {
    play_se(world(), panel);
    tint(object(), kWhiteFlash);
    co_await wait(kFlash);
    tint(object(), kWhiteRest);
    alp += 1;
    if (alp > 'Z') alp = 'A';
    show_text(alp_text, std::string(1, static_cast<char>(alp)));
}

Sequence Panel_alp_za::alp_za() {
    play_se(world(), panel);
    tint(object(), kWhiteFlash);
    co_await wait(kFlash);
    tint(object(), kWhiteRest);
    if (!Alp || Alp->destroyed()) co_return;
    Alp->alp -= 1;
    if (Alp->alp < 'A') Alp->alp = 'Z';
    show_text(alp_text, std::string(1, static_cast<char>(Alp->alp)));
}

Sequence Panel_number::numberpanel() {
    play_se(world(), panel);
    tint(object(), kWhiteFlash);
    co_await wait(kFlash);
    tint(object(), kWhiteRest);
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
    play_se(world(), panel);
    tint(object(), kBlackFlash);
    co_await wait(kFlash);
    tint(object(), kBlackRest);
    if (!color_panel) co_return;
    Color next = next_colour(value());
    if (color_panel->sprite()) color_panel->sprite()->set_colour(next);
    else if (color_panel->image()) color_panel->image()->set_colour(next);
}

}  // namespace sr::frame
