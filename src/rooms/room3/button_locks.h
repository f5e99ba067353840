// The three button-sequence locks: the bedside table's six buttons, the
// cabinet box's three and the table's four. No display and no OK button:
// each press clicks, shows the panel with that button pushed for 0.1 s and
// then moves the lock's counter by the button's rule. One button holds the
// counter (`num`), the others reach it through `Num`; one button opens.
#pragma once

#include "platform/script.h"
#include "rooms/room3/common.h"

namespace sr::rooms::room3 {

class LockButton : public Script {
protected:
    // A button that does not open: the click and the pushed look at the
    // press; 0.1 s later the normal look and `apply` on the counter (none
    // when the scene left the button unwired).
    Sequence push(int* counter, int (*apply)(int), GameObject* normal, GameObject* pushed, Clip kachi);
    void press_look(GameObject* normal, GameObject* pushed, const Clip& kachi);
    void rest_look(GameObject* normal, GameObject* pushed);
    // The opening's last step, 0.5 s after the press: one view step up, the
    // way to the panel swapped for the way to what it opened, and this button
    // gone, which ends its presses still pending.
    void open_up(GameObject* maincamera, GameObject* move_panel, GameObject* move_open);
};

// ---- Bed panel: 5, 3, 2, 4, 6, 1 (counter in button 5, button 1 opens) ----

class Bed_panel5 : public LockButton {
public:
    int num = 0;
    GameObject* bedtable_panel = nullptr;
    GameObject* bedtable_panel5 = nullptr;
    Clip kachi;
    SR_FIELDS(num, bedtable_panel, bedtable_panel5, kachi)
    void on_press() override { run(panel5()); }
    Sequence panel5();
};

class Bed_panel2 : public LockButton {
public:
    Bed_panel5* Num = nullptr;
    GameObject* bedtable_panel = nullptr;
    GameObject* bedtable_panel2 = nullptr;
    Clip kachi;
    SR_FIELDS(Num, bedtable_panel, bedtable_panel2, kachi)
    void on_press() override { run(panel2()); }
    Sequence panel2();
};

class Bed_panel3 : public LockButton {
public:
    Bed_panel5* Num = nullptr;
    GameObject* bedtable_panel = nullptr;
    GameObject* bedtable_panel3 = nullptr;
    Clip kachi;
    SR_FIELDS(Num, bedtable_panel, bedtable_panel3, kachi)
    void on_press() override { run(panel3()); }
    Sequence panel3();
};

class Bed_panel4 : public LockButton {
public:
    Bed_panel5* Num = nullptr;
    GameObject* bedtable_panel = nullptr;
    GameObject* bedtable_panel4 = nullptr;
    Clip kachi;
    SR_FIELDS(Num, bedtable_panel, bedtable_panel4, kachi)
    void on_press() override { run(panel4()); }
    Sequence panel4();
};

class Bed_panel6 : public LockButton {
public:
    Bed_panel5* Num = nullptr;
    GameObject* bedtable_panel = nullptr;
    GameObject* bedtable_panel6 = nullptr;
    Clip kachi;
    SR_FIELDS(Num, bedtable_panel, bedtable_panel6, kachi)
    void on_press() override { run(panel6()); }
    Sequence panel6();
};

class Bed_panel1 : public LockButton {
public:
    Bed_panel5* Num = nullptr;
    GameObject* bedtable_panel = nullptr;
    GameObject* bedtable_panel1 = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* move_bedtable_panel = nullptr;
    GameObject* move_bedtable_open = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(Num, bedtable_panel, bedtable_panel1, maincamera, move_bedtable_panel, move_bedtable_open, kachi,
              boxkey)
    void on_press() override { run(panel1()); }
    Sequence panel1();
};

// ---- Cabinet box panel: right, centre, centre, left, right (right holds and opens) ----

class Cabinet_panel_r : public LockButton {
public:
    int num = 0;
    GameObject* cabinet_box_panel = nullptr;
    GameObject* cabinet_box_panel_r = nullptr;
    Clip kachi;
    Clip boxkey;
    GameObject* maincamera = nullptr;
    GameObject* move_cabinetbox_panel = nullptr;
    GameObject* move_cabinetbox_open = nullptr;
    SR_FIELDS(num, cabinet_box_panel, cabinet_box_panel_r, kachi, boxkey, maincamera, move_cabinetbox_panel,
              move_cabinetbox_open)
    void on_press() override { run(panel_r()); }
    Sequence panel_r();
};

class Cabinet_panel_c : public LockButton {
public:
    Cabinet_panel_r* Num = nullptr;
    GameObject* cabinet_box_panel = nullptr;
    GameObject* cabinet_box_panel_c = nullptr;
    Clip kachi;
    SR_FIELDS(Num, cabinet_box_panel, cabinet_box_panel_c, kachi)
    void on_press() override { run(panel_c()); }
    Sequence panel_c();
};

class Cabinet_panel_l : public LockButton {
public:
    Cabinet_panel_r* Num = nullptr;
    GameObject* cabinet_box_panel = nullptr;
    GameObject* cabinet_box_panel_l = nullptr;
    Clip kachi;
    SR_FIELDS(Num, cabinet_box_panel, cabinet_box_panel_l, kachi)
    void on_press() override { run(panel_l()); }
    Sequence panel_l();
};

// ---- Table panel: 4, 1, 4, 2, 2, 2, 3, 3 (counter in button 4, button 3 opens) ----

class Table_panel4 : public LockButton {
public:
    int num = 0;
    GameObject* table_panel = nullptr;
    GameObject* table_panel4 = nullptr;
    Clip kachi;
    SR_FIELDS(num, table_panel, table_panel4, kachi)
    void on_press() override { run(panel4()); }
    Sequence panel4();
};

class Table_panel1 : public LockButton {
public:
    Table_panel4* Num = nullptr;
    GameObject* table_panel = nullptr;
    GameObject* table_panel1 = nullptr;
    Clip kachi;
    SR_FIELDS(Num, table_panel, table_panel1, kachi)
    void on_press() override { run(panel1()); }
    Sequence panel1();
};

class Table_panel2 : public LockButton {
public:
    Table_panel4* Num = nullptr;
    GameObject* table_panel = nullptr;
    GameObject* table_panel2 = nullptr;
    Clip kachi;
    SR_FIELDS(Num, table_panel, table_panel2, kachi)
    void on_press() override { run(panel2()); }
    Sequence panel2();
};

class Table_panel3 : public LockButton {
public:
    Table_panel4* Num = nullptr;
    GameObject* table_panel = nullptr;
    GameObject* table_panel3 = nullptr;
    GameObject* move_table_battery = nullptr;
    GameObject* move_table_panel = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* book = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(Num, table_panel, table_panel3, move_table_battery, move_table_panel, maincamera, book, kachi, boxkey)
    void on_press() override { run(panel3()); }
    Sequence panel3();
};

}  // namespace sr::rooms::room3
