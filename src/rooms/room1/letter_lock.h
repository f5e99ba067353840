// The safe's letter lock: three letter wheels, each with a down button that
// owns the wheel's letter and an up button that turns it the other way.
#pragma once

#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// What every wheel button does on a press: click and flash, and 0.1 s later
// turn the letter one step (A before Z, Z before A) and show it.
class LetterWheelButton : public Script {
protected:
    Sequence turn(int* letter, GameObject* label, Clip pi, int step);
};

class Alp_l_d : public LetterWheelButton {
public:
    int alp_l = 'A';
    GameObject* alp_l_text = nullptr;
    Clip pi;
    SR_FIELDS(alp_l, alp_l_text, pi)
    void awake() override { alp_l = 'A'; }  // the wheels always start on A
    void on_press() override { run(alp_l_d()); }
    Sequence alp_l_d() { return turn(&alp_l, alp_l_text, pi, -1); }
};

class Alp_c_d : public LetterWheelButton {
public:
    int alp_c = 'A';
    GameObject* alp_c_text = nullptr;
    Clip pi;
    SR_FIELDS(alp_c, alp_c_text, pi)
    void awake() override { alp_c = 'A'; }
    void on_press() override { run(alp_c_d()); }
    Sequence alp_c_d() { return turn(&alp_c, alp_c_text, pi, -1); }
};

class Alp_r_d : public LetterWheelButton {
public:
    int alp_r = 'A';
    GameObject* alp_r_text = nullptr;
    Clip pi;
    SR_FIELDS(alp_r, alp_r_text, pi)
    void awake() override { alp_r = 'A'; }
    void on_press() override { run(alp_r_d()); }
    Sequence alp_r_d() { return turn(&alp_r, alp_r_text, pi, -1); }
};

class Alp_l_u : public LetterWheelButton {
public:
    Alp_l_d* Alp_l = nullptr;
    GameObject* alp_l_text = nullptr;
    Clip pi;
    SR_FIELDS(Alp_l, alp_l_text, pi)
    void on_press() override { run(turn(Alp_l ? &Alp_l->alp_l : nullptr, alp_l_text, pi, +1)); }
};

class Alp_c_u : public LetterWheelButton {
public:
    Alp_c_d* Alp_c = nullptr;
    GameObject* alp_c_text = nullptr;
    Clip pi;
    SR_FIELDS(Alp_c, alp_c_text, pi)
    void on_press() override { run(turn(Alp_c ? &Alp_c->alp_c : nullptr, alp_c_text, pi, +1)); }
};

class Alp_r_u : public LetterWheelButton {
public:
    Alp_r_d* Alp_r = nullptr;
    GameObject* alp_r_text = nullptr;
    Clip pi;
    SR_FIELDS(Alp_r, alp_r_text, pi)
    void on_press() override { run(turn(Alp_r ? &Alp_r->alp_r : nullptr, alp_r_text, pi, +1)); }
};

// Checks O-W-L; opens the safe's door hotspot and spends the second memo.
class Alp_ok : public Script {
public:
    Alp_l_d* Alp_l = nullptr;
    Alp_c_d* Alp_c = nullptr;
    Alp_r_d* Alp_r = nullptr;
    GameObject* alp_l_u = nullptr;
    GameObject* alp_c_u = nullptr;
    GameObject* alp_r_u = nullptr;
    GameObject* alp_l_d = nullptr;
    GameObject* alp_c_d = nullptr;
    GameObject* alp_r_d = nullptr;
    GameObject* move_kinko_open = nullptr;
    GameObject* memo2_1 = nullptr;
    GameObject* memo2_2 = nullptr;
    Clip pi;
    Clip boxkey;
    SR_FIELDS(Alp_l, Alp_c, Alp_r, alp_l_u, alp_c_u, alp_r_u, alp_l_d, alp_c_d, alp_r_d, move_kinko_open, memo2_1,
              memo2_2, pi, boxkey)

    void on_press() override { run(alp_ok()); }
    Sequence alp_ok();

private:
    bool owl() const;
};

}  // namespace sr::rooms::room1
