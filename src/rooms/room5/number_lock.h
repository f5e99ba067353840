// Cabinet 2's number lock (7, 3, 0) over the frame's digit dials. Shelf 1's
// letter lock and the digits' down-buttons are rows of the frame's kinds
// (register.cpp).
#pragma once

#include "frame/dials/dials.h"
#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

// Tests at once; only the sound tells a wrong setting.
class Open_cabinet2 : public Script {
public:
    frame::Panel_number* number1 = nullptr;
    frame::Panel_number* number2 = nullptr;
    frame::Panel_number* number3 = nullptr;
    GameObject* numpanel1 = nullptr;
    GameObject* numpanel2 = nullptr;
    GameObject* numpanel3 = nullptr;
    GameObject* move_cabinet_cabinet2 = nullptr;
    GameObject* move_cabinet_cabinet2open = nullptr;
    GameObject* maincamera = nullptr;
    Clip boxclose;
    Clip cabinetopen;
    SR_FIELDS(number1, number2, number3, numpanel1, numpanel2, numpanel3, move_cabinet_cabinet2,
              move_cabinet_cabinet2open, maincamera, boxclose, cabinetopen)
    void on_press() override;

private:
    bool seven_three_zero() const;
};

}  // namespace sr::rooms::room5
