// The deer ornament whose chain holds the cabinet's switch, the switch
// place of the cabinet, and the cabinet's two-button lock (c s s c s s s).
#pragma once

#include "platform/registry.h"
#include "platform/script.h"
#include "rooms/room6/common.h"

namespace sr::rooms::room6 {

// The pliers cut the deer's chain; the switch drops into the bar.
class Get_switch : public Script {
public:
    GameObject* objet_deer2 = nullptr;
    GameObject* objet_deer3 = nullptr;
    GameObject* objet2 = nullptr;
    GameObject* main_deer = nullptr;
    GameObject* pliers = nullptr;
    GameObject* cabinetswitch = nullptr;
    GameObject* move = nullptr;  // the arrows stay as they are
    Clip itemget;
    Clip chain;
    SR_FIELDS(objet_deer2, objet_deer3, objet2, main_deer, pliers, cabinetswitch, move, itemget, chain)

    void on_press() override { run(getswitch()); }
    Sequence getswitch();
};

// The two-button lock's buttons c and s, rows of the frame's ordered-press lock.
void register_two_button_lock(KindTable& t);

}  // namespace sr::rooms::room6
