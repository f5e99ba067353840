// The dining cabinet: a lock of ten two-state buttons, and the cabinet's
// close spot once it is open.
#pragma once

#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// On each of the twenty state objects: flips its button and, when all ten
// show the pattern, opens the lock and steps out of the lock view.
class Lock_button : public Script {
public:
    GameObject* maincamera = nullptr;
    GameObject* button1_1 = nullptr;
    GameObject* button2_1 = nullptr;
    GameObject* button3_2 = nullptr;
    GameObject* button4_2 = nullptr;
    GameObject* button5_2 = nullptr;
    GameObject* button6_2 = nullptr;
    GameObject* button7_2 = nullptr;
    GameObject* button8_1 = nullptr;
    GameObject* button9_2 = nullptr;
    GameObject* button10_1 = nullptr;
    GameObject* button = nullptr;  // the other state object of this button
    GameObject* main = nullptr;
    GameObject* main2 = nullptr;
    GameObject* dining = nullptr;
    GameObject* dining2 = nullptr;
    GameObject* move_dining_lock = nullptr;
    GameObject* open_diningcabinet = nullptr;
    Clip kachi;
    Clip keyopen;
    SR_FIELDS(maincamera, button1_1, button2_1, button3_2, button4_2, button5_2, button6_2, button7_2, button8_1,
              button9_2, button10_1, button, main, main2, dining, dining2, move_dining_lock, open_diningcabinet,
              kachi, keyopen)

    void on_press() override;

private:
    bool pattern_shown() const;
};

// Closes the opened dining cabinet; it can be opened again.
class Close_cabinet : public Script {
public:
    GameObject* dining2 = nullptr;
    GameObject* dining_cabinetopen = nullptr;
    GameObject* open_diningcabinet = nullptr;
    GameObject* move_diningcabinet1 = nullptr;
    GameObject* move_diningcabinet2 = nullptr;
    SR_FIELDS(dining2, dining_cabinetopen, open_diningcabinet, move_diningcabinet1, move_diningcabinet2)

    void on_press() override;
};

}  // namespace sr::rooms::room4
