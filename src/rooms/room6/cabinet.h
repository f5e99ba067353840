// The deer ornament whose chain holds the cabinet's switch, the switch
// place of the cabinet, and the cabinet's two-button lock (c s s c s s s).
#pragma once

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

// The switch fitted into the cabinet brings up the two buttons.
class Use_switch : public Script {
public:
    GameObject* cabinet_panel1 = nullptr;
    GameObject* cabinet2 = nullptr;
    GameObject* main_cabinet = nullptr;
    GameObject* push_panel_c = nullptr;
    GameObject* push_panel_s = nullptr;
    GameObject* item = nullptr;
    Clip itemuse;
    SR_FIELDS(cabinet_panel1, cabinet2, main_cabinet, push_panel_c, push_panel_s, item, itemuse)

    void on_press() override;
};

// Button c; it holds the lock's counter, which button s reads too.
class Push_panel_c : public Script {
public:
    int number = 0;
    GameObject* cabinet_panel_c = nullptr;
    Clip kachi;
    SR_FIELDS(number, cabinet_panel_c, kachi)

    void on_press() override { run(panel_c()); }
    Sequence panel_c();
};

// Button s: the seventh right press opens the cabinet, one view down.
class Push_panel_s : public Script {
public:
    Push_panel_c* Number = nullptr;
    GameObject* cabinet_panel_s = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* move_cabinet_panel = nullptr;
    GameObject* move_cabinet_open = nullptr;
    GameObject* siori2 = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(Number, cabinet_panel_s, maincamera, move_cabinet_panel, move_cabinet_open, siori2, kachi, boxkey)

    void on_press() override { run(panel_s()); }
    Sequence panel_s();
};

}  // namespace sr::rooms::room6
