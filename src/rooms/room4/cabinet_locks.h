// The four kitchen cabinets' locks: colours, digits, letters and sliders.
// Each OK button clicks, checks its lock after a moment and, when the lock
// is right, opens the cabinet and steps the camera out of the lock view.
#pragma once

#include "frame/dials/dials.h"
#include "rooms/room4/common.h"

namespace sr::rooms::room4 {

// Cabinet 1: three colour circles, left green, centre red, right yellow.
class Cabinet1_color_ok : public Script {
public:
    GameObject* kitchen_cabinet_panel2 = nullptr;  // the pressed OK button
    GameObject* move_cabinet1_panel = nullptr;
    GameObject* move_cabinet1_open = nullptr;
    GameObject* maru_l = nullptr;
    GameObject* maru_c = nullptr;
    GameObject* maru_r = nullptr;
    GameObject* maru_color_l = nullptr;
    GameObject* maru_color_c = nullptr;
    GameObject* maru_color_r = nullptr;
    GameObject* maincamera = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(kitchen_cabinet_panel2, move_cabinet1_panel, move_cabinet1_open, maru_l, maru_c, maru_r, maru_color_l,
              maru_color_c, maru_color_r, maincamera, kachi, boxkey)

    void on_press() override { run(colorok()); }
    Sequence colorok();
};

// Cabinet 2: four digits, 3 2 4 3. Opening it spends both memos.
class Cabinet2_num_ok : public Script {
public:
    frame::Panel_number* number_1 = nullptr;
    frame::Panel_number* number_2 = nullptr;
    frame::Panel_number* number_3 = nullptr;
    frame::Panel_number* number_4 = nullptr;
    GameObject* num_1_panel = nullptr;
    GameObject* num_2_panel = nullptr;
    GameObject* num_3_panel = nullptr;
    GameObject* num_4_panel = nullptr;
    GameObject* move_cabinet2_panel = nullptr;
    GameObject* move_cabinet2_open = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* memo1 = nullptr;
    GameObject* memo2 = nullptr;
    Clip panel;
    Clip boxkey;
    SR_FIELDS(number_1, number_2, number_3, number_4, num_1_panel, num_2_panel, num_3_panel, num_4_panel,
              move_cabinet2_panel, move_cabinet2_open, maincamera, memo1, memo2, panel, boxkey)

    void on_press() override { run(numberok()); }
    Sequence numberok();
};

// Cabinet 3: three letters, H E A.
class Cabinet3_alp_ok : public Script {
public:
    frame::Panel_alp_az* Alp1 = nullptr;
    frame::Panel_alp_az* Alp2 = nullptr;
    frame::Panel_alp_az* Alp3 = nullptr;
    GameObject* alp1_az_panel = nullptr;
    GameObject* alp2_az_panel = nullptr;
    GameObject* alp3_az_panel = nullptr;
    GameObject* alp1_za_panel = nullptr;
    GameObject* alp2_za_panel = nullptr;
    GameObject* alp3_za_panel = nullptr;
    GameObject* move_cabinet3_panel = nullptr;
    GameObject* move_cabinet3_open = nullptr;
    GameObject* maincamera = nullptr;
    Clip pi;
    Clip boxkey;
    SR_FIELDS(Alp1, Alp2, Alp3, alp1_az_panel, alp2_az_panel, alp3_az_panel, alp1_za_panel, alp2_za_panel,
              alp3_za_panel, move_cabinet3_panel, move_cabinet3_open, maincamera, pi, boxkey)

    void on_press() override { run(alp_ok()); }
    Sequence alp_ok();
};

// A slider of cabinet 4: climbs three steps of one unit, falls back three,
// and every sixth press is at the bottom again.
class Cabinet4_button : public Script {
public:
    int button = 0;      // where the slider is in its cycle, 0 to 5
    float posi = -1.5f;  // its height, in the parent's frame
    Clip kachi;
    SR_FIELDS(button, posi, kachi)

    void on_press() override;
};

// Cabinet 4: four sliders at levels 3, 4, 1, 2 from the bottom.
class Cabinet4_button_ok : public Script {
public:
    Cabinet4_button* Button1 = nullptr;
    Cabinet4_button* Button2 = nullptr;
    Cabinet4_button* Button3 = nullptr;
    Cabinet4_button* Button4 = nullptr;
    GameObject* kitchen_cabinet4_panel2 = nullptr;  // the pressed OK button
    GameObject* move_cabinet4_panel = nullptr;
    GameObject* move_cabinet4_open = nullptr;
    GameObject* maincamera = nullptr;
    Clip kachi;
    Clip boxkey;
    SR_FIELDS(Button1, Button2, Button3, Button4, kitchen_cabinet4_panel2, move_cabinet4_panel, move_cabinet4_open,
              maincamera, kachi, boxkey)

    void on_press() override { run(buttonok()); }
    Sequence buttonok();
};

}  // namespace sr::rooms::room4
