// The four kitchen cabinets' locks: colours, digits, letters and sliders.
// Their OK buttons are rows of the frame's lock OK (register.cpp); what is
// the room's own is the sliders and cabinet 2's spending of the memos.
#pragma once

#include "frame/dials/dials.h"
#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// Cabinet 2 checks 3-2-4-3 (a frame::Lock_ok row); the memos held the code,
// so opening it spends both, picked up or not.
class Cabinet2_num_ok : public frame::Lock_ok {
public:
    GameObject* memo1 = nullptr;
    GameObject* memo2 = nullptr;
    void own_fields(FieldVisitor& f) override {
        Lock_ok::own_fields(f);
        f("memo1", memo1);
        f("memo2", memo2);
    }

protected:
    void opening() override {
        spend(world(), memo1, item::memo1);
        spend(world(), memo2, item::memo2);
    }
};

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
