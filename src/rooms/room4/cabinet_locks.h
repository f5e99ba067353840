// The four kitchen cabinets' locks: colours, digits, letters and sliders.
// Their OK buttons are rows of the frame's lock OK (register.cpp); what is
// the room's own is the sliders.
#pragma once

#include "frame/dials/dials.h"
#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// A slider of cabinet 4: climbs three steps of one unit, falls back three,
// and every sixth press is at the bottom again. The lock reads its level
// from the bottom, '1' to '4', which its state alone decides.
class Cabinet4_button : public frame::Wheel {
public:
    int button = 0;      // where the slider is in its cycle, 0 to 5
    float posi = -1.5f;  // its height, in the parent's frame
    Clip kachi;
    SR_FIELDS(button, posi, kachi)

    void on_press() override;
    char reading() const override;
};

}  // namespace sr::rooms::room4
