// The dials that the combination locks are built from, and the lock's OK
// button. A press clicks, flashes the dial's own overlay sprite for 0.1 s and
// then steps the value, so a checker pressed within that 0.1 s still reads
// the old value.
//
// Rooms use these as rows (platform/registry.h): a room's `Alp_l_d` is a
// Panel_alp_az whose fields are named alp_l, alp_l_text and pi, with step -1
// and start 'A' preset. frame/rows.h has short ways to write such rows.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// What a lock's OK button reads from a dial: the character it shows
// ('A' to 'Z', '0' to '9', or '1' to '5' for the figure shown).
class Wheel : public Script {
public:
    virtual char reading() const = 0;
};

// Letter dial that owns its letter: "A" (65) to "Z" (90) and round, one
// `step` a press (+1 forward, -1 backward). With `start` set (a letter),
// the letter is reset to it when the dial comes alive.
class Panel_alp_az : public Wheel {
public:
    int alp = 'A';
    GameObject* alp_text = nullptr;
    Clip panel;
    int step = 1;
    int start = 0;
    SR_FIELDS(alp, alp_text, panel, step, start)
    void awake() override {
        if (start) alp = start;
    }
    void on_press() override { run(alp_az()); }
    Sequence alp_az();
    char reading() const override { return static_cast<char>(alp); }
};

// Turns its partner's letter by `step` (-1 for the frame's Panel_alp_za:
// "A" is preceded by "Z").
class Panel_alp_za : public Script {
public:
    Panel_alp_az* Alp = nullptr;
    GameObject* alp_text = nullptr;
    Clip panel;
    int step = -1;
    SR_FIELDS(Alp, alp_text, panel, step)
    void on_press() override { run(alp_za()); }
    Sequence alp_za();
};

// Digit dial: 0 to 9, then 0 again (also from a start value above 9).
class Panel_number : public Wheel {
public:
    int number = 0;
    GameObject* number_panel = nullptr;
    Clip panel;
    SR_FIELDS(number, number_panel, panel)
    void on_press() override { run(numberpanel()); }
    Sequence numberpanel();
    char reading() const override { return static_cast<char>('0' + number); }
};

// Turns its partner digit dial's number by `step` (-1: 0 is preceded by 9)
// and shows it on its own label.
class Panel_number_turn : public Script {
public:
    Panel_number* Number = nullptr;
    GameObject* number_panel = nullptr;
    Clip panel;
    int step = -1;
    SR_FIELDS(Number, number_panel, panel, step)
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

// Figure dial: five pictures, one shown; a press (black flash) shows the
// next of figure1 ... figure5 and round. Its reading is the figure shown,
// '1' to '5' (0 for none).
class Panel_figure : public Wheel {
public:
    GameObject* figure1 = nullptr;
    GameObject* figure2 = nullptr;
    GameObject* figure3 = nullptr;
    GameObject* figure4 = nullptr;
    GameObject* figure5 = nullptr;
    Clip panel;
    SR_FIELDS(figure1, figure2, figure3, figure4, figure5, panel)
    void on_press() override { run(turn()); }
    Sequence turn();
    char reading() const override;
};

// A lock's OK button. A press clicks and shows it pressed for `press_time`
// (a flash of its own sprite, black with `black`; or, with `pressed` set,
// that picture shown and `released` hidden). Then, when solved and
// `open_delay` later: `boxkey`, the room's `opening()`, hide1 ... hide8
// hidden, button1 ... button6 destroyed, `opens`, show1, show2 shown, the
// camera moved `camera_dy` view steps, and this button destroyed.
// Solved: wheel1 ... wheel4 read `answer` (as many as it has characters),
// colour1 ... colour3 (colour panels) show `colour_answer` (letters of the
// colour cycle: r g b y c m), and the first `needs` of need1 ... need3 are
// shown. With `busy`, a press while a check runs is ignored.
// frame::lock_ok (rows.h) presets what a room's lock does not use.
class Lock_ok : public Script {
public:
    Wheel* wheel1 = nullptr;
    Wheel* wheel2 = nullptr;
    Wheel* wheel3 = nullptr;
    Wheel* wheel4 = nullptr;
    std::string answer;
    GameObject* colour1 = nullptr;
    GameObject* colour2 = nullptr;
    GameObject* colour3 = nullptr;
    std::string colour_answer;
    GameObject* need1 = nullptr;
    GameObject* need2 = nullptr;
    GameObject* need3 = nullptr;
    int needs = 0;
    GameObject* pressed = nullptr;
    GameObject* released = nullptr;
    float press_time = 0.1f;
    float open_delay = 0.3f;
    GameObject* opens = nullptr;
    GameObject* show1 = nullptr;
    GameObject* show2 = nullptr;
    GameObject* hide1 = nullptr;
    GameObject* hide2 = nullptr;
    GameObject* hide3 = nullptr;
    GameObject* hide4 = nullptr;
    GameObject* hide5 = nullptr;
    GameObject* hide6 = nullptr;
    GameObject* hide7 = nullptr;
    GameObject* hide8 = nullptr;
    GameObject* button1 = nullptr;
    GameObject* button2 = nullptr;
    GameObject* button3 = nullptr;
    GameObject* button4 = nullptr;
    GameObject* button5 = nullptr;
    GameObject* button6 = nullptr;
    GameObject* maincamera = nullptr;
    int camera_dy = 0;
    Clip click;
    Clip boxkey;
    bool black = false;
    bool busy = false;
    SR_FIELDS(wheel1, wheel2, wheel3, wheel4, answer, colour1, colour2, colour3, colour_answer, need1, need2, need3,
              needs, pressed, released, press_time, open_delay, opens, show1, show2, hide1, hide2, hide3, hide4,
              hide5, hide6, hide7, hide8, button1, button2, button3, button4, button5, button6, maincamera,
              camera_dy, click, boxkey, black, busy)

    void on_press() override;
    Sequence check();
    bool solved() const;

protected:
    // A room's extra step when the lock opens, after `boxkey`.
    virtual void opening() {}

private:
    Task check_;
};

// The colour cycle's letter of a colour (r g b y c m), or 0 off the cycle.
char colour_letter(const Color& c);

}  // namespace sr::frame
