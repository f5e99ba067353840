// The dials that the combination locks are built from. A press clicks,
// flashes the dial's own overlay sprite for 0.1 s and then steps the value,
// so a checker pressed within that 0.1 s still reads the old value.
#pragma once

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// Letter dial, forward: "A" (65) to "Z" (90), then "A" again.
class Panel_alp_az : public Script {
public:
    int alp = 'A';
    GameObject* alp_text = nullptr;
    Clip panel;
    SR_FIELDS(alp, alp_text, panel)
    void on_press() override { run(alp_az()); }
    Sequence alp_az();
};

// Turns its partner's letter backward: "A" is preceded by "Z".
class Panel_alp_za : public Script {
public:
    Panel_alp_az* Alp = nullptr;
    GameObject* alp_text = nullptr;
    Clip panel;
    SR_FIELDS(Alp, alp_text, panel)
    void on_press() override { run(alp_za()); }
    Sequence alp_za();
};

// Digit dial: 0 to 9, then 0 again.
class Panel_number : public Script {
public:
    int number = 0;
    GameObject* number_panel = nullptr;
    Clip panel;
    SR_FIELDS(number, number_panel, panel)
    void on_press() override { run(numberpanel()); }
    Sequence numberpanel();
};

// Colour dial: its value is the colour of `color_panel`.
class Panel_color : public Script {
public:
    GameObject* color_panel = nullptr;
    Clip panel;
    SR_FIELDS(color_panel, panel)
    void on_press() override { run(colorpanel()); }
    Sequence colorpanel();
    // The colour the checkers read (white when the panel is missing).
    Color value() const;
};

}  // namespace sr::frame
