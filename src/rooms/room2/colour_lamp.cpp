/*
 * Each switch owns one bit of a red, green and blue mix and reads the other two through its
 * partners, so one press rebuilds the shared light's whole colour.
 */
#include "rooms/room2/colour_lamp.h"

namespace sr::rooms::room2 {


namespace {
constexpr const char* kBit[] = {"color_r", "color_g", "color_b"};
constexpr const char* kKnob[] = {"aroma_switch_c", "aroma_switch_r", "aroma_switch_l"};
constexpr const char* kPartner[] = {"Color_r", "Color_g", "Color_b"};
}  // namespace

// For green, channel 1, this binds aroma_switch_r, Color_r, Color_b and color_g.
void Aroma_switch::own_fields(FieldVisitor& f) {
    f("aroma_light", aroma_light);
    f(kKnob[channel_], knob);
    for (int c = 0; c < 3; ++c)
        if (c != channel_) f(kPartner[c], partners[c]);
    f("kachi", kachi);
    f(kBit[channel_], bit);
}

void Aroma_switch::on_press() {
    // Flips the bit and moves its knob: down from on, up from off.
    if (knob) knob->move({0, bit != 0 ? -0.4f : 0.4f, 0});
    bit = bit != 0 ? 0 : 1;
    float mix[3];
    for (int c = 0; c < 3; ++c) {
        // The own bit has already flipped: green turned on with red on and blue off gives 1, 1, 0.
        int b = c == channel_ ? bit : partners[c] ? partners[c]->bit : 0;
        mix[c] = b != 0 ? 1.0f : 0.0f;
    }
    if (aroma_light && aroma_light->sprite()) aroma_light->sprite()->set_colour({mix[0], mix[1], mix[2], 0.4f});
    play_se(world(), kachi);
}

}  // namespace sr::rooms::room2
