#include "rooms/room2/colour_lamp.h"

namespace sr::rooms::room2 {


void AromaSwitch::flip(int& bit, GameObject* knob) {
    if (knob) knob->move({0, bit != 0 ? -0.4f : 0.4f, 0});
    bit = bit != 0 ? 0 : 1;
}

void AromaSwitch::recolour(GameObject* light, int red, int green, int blue) {
    auto on = [](int b) { return b != 0 ? 1.0f : 0.0f; };
    if (light && light->sprite()) light->sprite()->set_colour({on(red), on(green), on(blue), 0.4f});
}

void Switch_aroma_c::own_fields(FieldVisitor& f) {
    f("aroma_light", aroma_light);
    f("aroma_switch_c", aroma_switch_c);
    f("Color_b", Color_b);
    f("Color_g", Color_g);
    f("kachi", kachi);
    f("color_r", color_r);
}

void Switch_aroma_l::own_fields(FieldVisitor& f) {
    f("aroma_light", aroma_light);
    f("aroma_switch_l", aroma_switch_l);
    f("Color_g", Color_g);
    f("Color_r", Color_r);
    f("kachi", kachi);
    f("color_b", color_b);
}

void Switch_aroma_r::own_fields(FieldVisitor& f) {
    f("aroma_light", aroma_light);
    f("aroma_switch_r", aroma_switch_r);
    f("Color_b", Color_b);
    f("Color_r", Color_r);
    f("kachi", kachi);
    f("color_g", color_g);
}

// A switch without a partner wired in reads that partner as off.
void Switch_aroma_c::on_press() {
    flip(color_r, aroma_switch_c);
    recolour(aroma_light, color_r, Color_g ? Color_g->color_g : 0, Color_b ? Color_b->color_b : 0);
    play_se(world(), kachi);
}

void Switch_aroma_l::on_press() {
    flip(color_b, aroma_switch_l);
    recolour(aroma_light, Color_r ? Color_r->color_r : 0, Color_g ? Color_g->color_g : 0, color_b);
    play_se(world(), kachi);
}

void Switch_aroma_r::on_press() {
    flip(color_g, aroma_switch_r);
    recolour(aroma_light, Color_r ? Color_r->color_r : 0, color_g, Color_b ? Color_b->color_b : 0);
    play_se(world(), kachi);
}

void Glow_with::follow() {
    if (!source || !target || !source->sprite() || !target->sprite()) return;
    const Color& c = source->sprite()->colour();
    target->sprite()->set_colour({c.r, c.g, c.b, target->sprite()->colour().a});
}

}  // namespace sr::rooms::room2
