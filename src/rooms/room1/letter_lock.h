// The safe's letter lock: three letter wheels (frame rows, see register.cpp)
// and the OK button, which also spends the second memo, the lock's clue.
#pragma once

#include "frame/dials/dials.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// Checks O-W-L (a frame::Lock_ok row); opening spends both memo states.
class Alp_ok : public frame::Lock_ok {
public:
    GameObject* memo2_1 = nullptr;
    GameObject* memo2_2 = nullptr;
    void own_fields(FieldVisitor& f) override {
        Lock_ok::own_fields(f);
        f("memo2_1", memo2_1);
        f("memo2_2", memo2_2);
    }

protected:
    void opening() override {
        // The second memo was the clue: spent in both its states, picked up or not.
        spend(world(), memo2_1, item::memo2_1);
        spend(world(), memo2_2, item::memo2_2);
    }
};

}  // namespace sr::rooms::room1
