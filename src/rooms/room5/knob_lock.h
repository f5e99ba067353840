// Cabinet 1's four knobs. Each press turns one knob 45 degrees clockwise;
// each knob has two right positions half a turn apart, so its slot reads the
// same in both. The test runs after every turn.
#pragma once

#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

class Nob_rotate : public Script {
public:
    GameObject* nob1 = nullptr;
    GameObject* nob2 = nullptr;
    GameObject* nob3 = nullptr;
    GameObject* nob4 = nullptr;
    Nob_rotate* angle1 = nullptr;
    Nob_rotate* angle2 = nullptr;
    Nob_rotate* angle3 = nullptr;
    Nob_rotate* angle4 = nullptr;
    GameObject* move_cabinet_babinet1 = nullptr;
    GameObject* move_cabinet1_cabinet1open = nullptr;
    GameObject* move_cabinet_cabinet1open = nullptr;
    float angle = 0;  // degrees, 0 to -315 in steps of 45; negative is clockwise
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(nob1, nob2, nob3, nob4, angle1, angle2, angle3, angle4, move_cabinet_babinet1,
              move_cabinet1_cabinet1open, move_cabinet_cabinet1open, angle, kachi, boxkey)
    void on_press() override { run(nob()); }
    Sequence nob();

private:
    bool all_right() const;
};

}  // namespace sr::rooms::room5
