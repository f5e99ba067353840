// The number lock: three digit wheels that count up, and an OK button.
#pragma once

#include "platform/script.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

// A number wheel's press: click and flash, and 0.1 s later one up (9 to 0).
class NumberWheel : public Script {
protected:
    Sequence count_up(int* number, GameObject* label, Clip pi);
};

class Numpanel_l : public NumberWheel {
public:
    int number_l = 0;
    GameObject* num_l = nullptr;
    Clip pi;
    SR_FIELDS(number_l, num_l, pi)
    void on_press() override { run(numpanel_l()); }
    Sequence numpanel_l() { return count_up(&number_l, num_l, pi); }
};

class Numpanel_c : public NumberWheel {
public:
    int number_c = 0;
    GameObject* num_c = nullptr;
    Clip pi;
    SR_FIELDS(number_c, num_c, pi)
    void on_press() override { run(numpanel_c()); }
    Sequence numpanel_c() { return count_up(&number_c, num_c, pi); }
};

class Numpanel_r : public NumberWheel {
public:
    int number_r = 0;
    GameObject* num_r = nullptr;
    Clip pi;
    SR_FIELDS(number_r, num_r, pi)
    void on_press() override { run(numpanel_r()); }
    Sequence numpanel_r() { return count_up(&number_r, num_r, pi); }
};

// Checks 6-2-3; shows the hotspot of the opened box.
class Numpanel_ok : public Script {
public:
    Numpanel_l* Number_l = nullptr;
    Numpanel_c* Number_c = nullptr;
    Numpanel_r* Number_r = nullptr;
    GameObject* move_box1open = nullptr;
    GameObject* numpanel_l = nullptr;
    GameObject* numpanel_c = nullptr;
    GameObject* numpanel_r = nullptr;
    Clip pi;
    Clip boxkey;
    SR_FIELDS(Number_l, Number_c, Number_r, move_box1open, numpanel_l, numpanel_c, numpanel_r, pi, boxkey)

    void on_press() override { run(numpanel_ok()); }
    Sequence numpanel_ok();

private:
    bool six_two_three() const;
};

}  // namespace sr::rooms::room1
