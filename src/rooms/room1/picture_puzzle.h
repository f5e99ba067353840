// The picture puzzle: four push buttons on the picture. Down, left, right,
// down, up takes the picture away and uncovers the safe. A push shows the
// picture pushed by looking at a neighbouring view for 0.1 s.
#pragma once

#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// The down button owns the count of right pushes made in a row (0 to 4).
class Pict_d : public Script {
public:
    int pictnum = 0;
    GameObject* maincamera = nullptr;
    Clip pictmove;
    SR_FIELDS(pictnum, maincamera, pictmove)

    void on_press() override { run(pict_d()); }
    Sequence pict_d();
};

class Pict_l : public Script {
public:
    Pict_d* Pictnum = nullptr;
    GameObject* maincamera = nullptr;
    Clip pictmove;
    SR_FIELDS(Pictnum, maincamera, pictmove)

    void on_press() override { run(pict_l()); }
    Sequence pict_l();
};

class Pict_r : public Script {
public:
    Pict_d* Pictnum = nullptr;
    GameObject* maincamera = nullptr;
    Clip pictmove;
    SR_FIELDS(Pictnum, maincamera, pictmove)

    void on_press() override { run(pict_r()); }
    Sequence pict_r();
};

class Pict_u : public Script {
public:
    Pict_d* Pictnum = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* pict = nullptr;
    GameObject* kinko = nullptr;
    GameObject* memo1_1 = nullptr;
    GameObject* memo1_2 = nullptr;
    GameObject* move_kinko_alp = nullptr;
    GameObject* move_pict_l = nullptr;
    GameObject* move_pict_r = nullptr;
    GameObject* move_pict_d = nullptr;
    GameObject* main = nullptr;
    GameObject* main2 = nullptr;
    Clip pictmove;
    Clip pictremove;
    SR_FIELDS(Pictnum, maincamera, pict, kinko, memo1_1, memo1_2, move_kinko_alp, move_pict_l, move_pict_r,
              move_pict_d, main, main2, pictmove, pictremove)

    void on_press() override { run(pict_u()); }
    Sequence pict_u();

private:
    void take_picture_away();
};

}  // namespace sr::rooms::room1
