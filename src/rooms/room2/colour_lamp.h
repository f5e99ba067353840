// The colour lamp: three switches mixing red, green and blue, lit once the
// battery is in. (The colour cabinet it is the clue to is a row of the
// frame's lock OK.)
#pragma once

#include "frame/navigation/show_with.h"
#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

// One of the three switches: its channel of the mix (centre red, right
// green, left blue), its bit `color_<r|g|b>` and knob `aroma_switch_<c|r|l>`,
// and the other two switches as `Color_<r|g|b>`. The knob goes up or down by
// 0.4 with the bit, and the light is recoloured to the mix, also while it is
// still dark. A switch without a partner wired in reads that partner as off.
class Aroma_switch : public Script {
public:
    enum Channel { red, green, blue };
    explicit Aroma_switch(Channel c) : channel_(c) {}
    GameObject* aroma_light = nullptr;
    GameObject* knob = nullptr;
    Aroma_switch* partners[3] = {};  // by channel; its own stays null
    Clip kachi;
    int bit = 0;
    void own_fields(FieldVisitor& f) override;
    void on_press() override;

private:
    Channel channel_;
};

// The lamp seen from across the room follows it with the frame's Glow_with.
using frame::Glow_with;

}  // namespace sr::rooms::room2
