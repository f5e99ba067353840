// The dials that the combination locks are built from, and the lock's OK
// button. A press clicks, flashes the dial's own overlay sprite for 0.1 s and
// then steps the value, so a checker pressed within that 0.1 s still reads
// the old value.
//
// Rooms use these as rows (platform/registry.h): a room's `Alp_l_d` is a
// Panel_alp_az whose fields are named alp_l, alp_l_text and pi, with step -1
// and start 'A' preset. frame/rows.h has short ways to write such rows.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// Figure dial: its pictures in cycle order, one shown; a press (black
// flash) shows the next and round. Its reading is the figure shown, '1' for
// the first (0 for none). The row names the pictures and the click.
class Panel_figure : public Wheel {
public:
    struct Names {
        std::vector<std::string> figures;
        std::string click;
    };
    explicit Panel_figure(std::shared_ptr<const Names> names)
        : figures(names->figures.size(), nullptr), names_(std::move(names)) {}
    std::vector<GameObject*> figures;
    Clip panel;
    void own_fields(FieldVisitor& f) override {
        for (size_t i = 0; i < figures.size() && i < names_->figures.size(); ++i)
            f(names_->figures[i].c_str(), figures[i]);
        f(names_->click.c_str(), panel);
    }
    void on_press() override { run(turn()); }
    Sequence turn();
    char reading() const override;

private:
    std::shared_ptr<const Names> names_;
};

// A lock's OK button, as a room's row writes it: each field by the room's
// name (lists for the wheels, panels and pictures it reads and for what it
// changes); what a lock leaves out has no field.
struct LockRow {
    std::vector<std::string> wheels = {};   // wheels read against `answer`, one character each
    std::string answer = {};
    std::vector<std::string> colours = {};  // colour panels, against `colour_answer`
    std::string colour_answer = {};         // letters r g b y c m, one a panel
    std::vector<std::string> needs = {};    // pictures that must be shown
    std::string opens = {};                 // the hotspot shown when it opens
    std::vector<std::string> shows = {};    // more shown when it opens
    std::vector<std::string> hides = {};    // hidden when it opens
    std::vector<std::string> buttons = {};  // destroyed when it opens
    std::vector<std::pair<std::string, int>> spends = {};  // {icon field, item index}: the clues it uses up
    std::string click = "pi";
    std::string boxkey = "boxkey";
    bool black = false;                     // black flash instead of white
    std::string pressed = {};               // a pressed picture instead of the flash
    std::string released = {};              // hidden while `pressed` shows
    double press_time = 0.1;
    double open_delay = 0.3;                // between the check and the opening
    std::string camera = {};                // the camera field, when it moves on opening
    int camera_dy = 0;                      // by view steps
    bool busy = false;                      // ignore a press while a check runs
};

// A press clicks and shows the button pressed for `press_time` (a flash of
// its own sprite, black with `black`; or the `pressed` picture shown and
// `released` hidden). Then, when solved and `open_delay` later: `boxkey`,
// the clues spent, what it hides hidden, its buttons destroyed, `opens` and
// what it shows shown, the camera moved `camera_dy` view steps, and this
// button destroyed. Solved: the wheels read `answer`, the colour panels
// show `colour_answer` and every picture it needs is shown. With `busy`, a
// press while a check runs is ignored.
class Lock_ok : public Script {
public:
    explicit Lock_ok(std::shared_ptr<const LockRow> row);
    std::vector<Wheel*> wheels;
    std::vector<GameObject*> colours, needs, shows, hides, buttons, spends;
    GameObject* opens = nullptr;
    GameObject* pressed = nullptr;
    GameObject* released = nullptr;
    GameObject* maincamera = nullptr;
    Clip click, boxkey;
    const LockRow& row() const { return *row_; }

    void own_fields(FieldVisitor& f) override;
    void on_press() override;
    Sequence check();
    bool solved() const;

private:
    std::shared_ptr<const LockRow> row_;
    Task check_;
};

// The colour cycle's letter of a colour (r g b y c m), or 0 off the cycle.
char colour_letter(const Color& c);

}  // namespace sr::frame
