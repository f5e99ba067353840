// The figure lock: three wheels of five figures each, and an OK button that
// reads which figures are shown.
#pragma once

#include <array>

#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// A figure wheel's press: click and a black flash, and 0.1 s later the next
// figure of the cycle circle, star, triangle, square, pentagon.
class FigureWheel : public Script {
protected:
    using Cycle = std::array<GameObject*, 5>;
    Sequence turn(Cycle figures, Clip kachi);
};

class Figpanel_l : public FigureWheel {
public:
    GameObject* maru_l = nullptr;
    GameObject* hosi_l = nullptr;
    GameObject* sankaku_l = nullptr;
    GameObject* sikaku_l = nullptr;
    GameObject* gokaku_l = nullptr;
    Clip kachi;
    SR_FIELDS(maru_l, hosi_l, sankaku_l, sikaku_l, gokaku_l, kachi)
    void on_press() override { run(figpanel_l()); }
    Sequence figpanel_l() { return turn({maru_l, hosi_l, sankaku_l, sikaku_l, gokaku_l}, kachi); }
};

class Figpanel_c : public FigureWheel {
public:
    GameObject* maru_c = nullptr;
    GameObject* hosi_c = nullptr;
    GameObject* sankaku_c = nullptr;
    GameObject* sikaku_c = nullptr;
    GameObject* gokaku_c = nullptr;
    Clip kachi;
    SR_FIELDS(maru_c, hosi_c, sankaku_c, sikaku_c, gokaku_c, kachi)
    void on_press() override { run(figpanel_c()); }
    Sequence figpanel_c() { return turn({maru_c, hosi_c, sankaku_c, sikaku_c, gokaku_c}, kachi); }
};

class Figpanel_r : public FigureWheel {
public:
    GameObject* maru_r = nullptr;
    GameObject* hosi_r = nullptr;
    GameObject* sankaku_r = nullptr;
    GameObject* sikaku_r = nullptr;
    GameObject* gokaku_r = nullptr;
    Clip kachi;
    SR_FIELDS(maru_r, hosi_r, sankaku_r, sikaku_r, gokaku_r, kachi)
    void on_press() override { run(figpanel_r()); }
    Sequence figpanel_r() { return turn({maru_r, hosi_r, sankaku_r, sikaku_r, gokaku_r}, kachi); }
};

// Checks square, circle, triangle; shows the hotspot of the opened box.
class Figpanel_ok : public Script {
public:
    GameObject* sikaku_l = nullptr;
    GameObject* maru_c = nullptr;
    GameObject* sankaku_r = nullptr;
    GameObject* move_box2open = nullptr;
    GameObject* figpanel_l = nullptr;
    GameObject* figpanel_c = nullptr;
    GameObject* figpanel_r = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(sikaku_l, maru_c, sankaku_r, move_box2open, figpanel_l, figpanel_c, figpanel_r, kachi, boxkey)

    void on_press() override { run(figpanel_ok()); }
    Sequence figpanel_ok();
};

}  // namespace sr::rooms::room1
