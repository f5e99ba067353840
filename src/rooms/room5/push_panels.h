// Shelf 2's push panels: eight tiles that show no state. The order 2, 5, 4, 1
// opens the shelf; panel 2 holds the count of how far the order has come.
#pragma once

#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

// Panel 2 starts the order (and restarts it, whatever came before).
class Shelf2_panel2 : public Script {
public:
    int number = 0;  // 0 none, 1 after 2, 2 after 2-5, 3 after 2-5-4
    GameObject* panel = nullptr;
    Clip kachi;
    SR_FIELDS(number, panel, kachi)
    void on_press() override { run(push()); }
    Sequence push();
};

// Panel 5: second in the order.
class Shelf2_panel5 : public Script {
public:
    Shelf2_panel2* Number = nullptr;
    GameObject* panel = nullptr;
    Clip kachi;
    SR_FIELDS(Number, panel, kachi)
    void on_press() override { run(push()); }
    Sequence push();
};

// Panel 4: third in the order.
class Shelf2_panel4 : public Script {
public:
    Shelf2_panel2* Number = nullptr;
    GameObject* panel = nullptr;
    Clip kachi;
    SR_FIELDS(Number, panel, kachi)
    void on_press() override { run(push()); }
    Sequence push();
};

// Panel 1 finishes the order: the tiles go, the way into the shelf opens and
// the umbrella, whose work is done by then, is spent.
class Shelf2_panel1 : public Script {
public:
    Shelf2_panel2* Number = nullptr;
    GameObject* panel = nullptr;
    GameObject* panel2 = nullptr;
    GameObject* panel3 = nullptr;
    GameObject* panel4 = nullptr;
    GameObject* panel5 = nullptr;
    GameObject* panel6 = nullptr;
    GameObject* panel7 = nullptr;
    GameObject* panel8 = nullptr;
    GameObject* move_panel_shelf2open = nullptr;
    GameObject* move_table_shelf2open = nullptr;
    GameObject* move_table_shelf2 = nullptr;
    GameObject* umbrella = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(Number, panel, panel2, panel3, panel4, panel5, panel6, panel7, panel8, move_panel_shelf2open,
              move_table_shelf2open, move_table_shelf2, umbrella, kachi, boxkey)
    void on_press() override { run(push()); }
    Sequence push();
};

// Panels 3, 6, 7 and 8: not in the order; each sets the count back to 0.
class Shelf2_panel : public Script {
public:
    Shelf2_panel2* Number = nullptr;
    GameObject* panel = nullptr;
    Clip kachi;
    SR_FIELDS(Number, panel, kachi)
    void on_press() override { run(push()); }
    Sequence push();
};

}  // namespace sr::rooms::room5
