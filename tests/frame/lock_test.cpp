// The lock OK button as other rooms write it: colour panels against letters
// of the cycle, a pressed picture instead of the flash, a camera step on
// opening, and the busy guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dials/colour.h"
#include "frame/dials/dials.h"
#include "frame/rows.h"
#include "frame/sound/sound.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

// Builds a small cabinet from loose objects, with an OK button, two colour panels, a raised and a
// pressed picture and a camera, and checks what a press on the button does. The fixture registers
// the lock's row under Room3 before it adds the script of the same name, then runs one frame. A
// test colours the panels, presses, lets time pass and reads back the sounds and which pictures
// are on. A digit wheel and the letters of the colour cycle are checked without the cabinet.
struct ColourCabinet : test::TestWorld {
    GameObject& camera = world.create_object("maincamera");
    GameObject& ok = spot("cabinet_ok", {0, 0});
    GameObject& up = world.create_object("panel_up");
    GameObject& down = world.create_object("panel_down");
    GameObject& left = spot("maru_l", {-4, 0});
    GameObject& right = spot("maru_r", {4, 0});
    GameObject& dial = world.create_object("maru_color_l");
    GameObject& open = world.create_object("move_cabinet_open");
    Lock_ok* lock = nullptr;

    explicit ColourCabinet(bool busy = false) {
        camera.add_camera();
        camera.set_local_position({0, 0, -10});
        GameObject& efx = world.create_object("SoundManager");
        efx.add_audio();
        add<Soundmanager>(efx, "Soundmanager", [&](Soundmanager& s) { s.efxSource = &efx; });
        kinds = "Room3";
        lock_ok(registry.room("Room3"), "Cabinet_color_ok",
                {.colours = {"maru_l", "maru_r"}, .colour_answer = "cm", .opens = "move_cabinet_open",
                 .hides = {"maru_color_l"}, .click = "kachi", .pressed = "panel_down", .released = "panel_up",
                 .press_time = 0.2, .open_delay = 0, .camera = "maincamera", .camera_dy = -1, .busy = busy});
        EXPECT_TRUE(registry.problems().empty());
        // The pressed picture and the opened cabinet start off, so a test that finds either of
        // them on knows the lock did it.
        down.set_active(false);
        open.set_active(false);
        lock = &add<Lock_ok>(ok, "Cabinet_color_ok", [&](Lock_ok& l) {
            // The row names its objects as strings, but no scene file is loaded here, so the
            // pointers are wired by hand and have to agree with the row. The order of the panels
            // counts: left is read against the first letter of the answer, right against the
            // second.
            l.colours = {&left, &right}, l.opens = &open, l.hides = {&dial}, l.pressed = &down;
            l.released = &up, l.maincamera = &camera, l.click = {"kachi"}, l.boxkey = {"boxkey"};
        });
        frames(1);
    }
    // Gives the effect clips in the order they were played and then empties the whole event list,
    // so each call reports just what was played since the one before.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& e : kit.audio.events())
            if (e.channel == Channel::Effects) out.push_back(e.clip);
        kit.audio.clear_events();
        return out;
    }
    void set(Color l, Color r) {
        left.sprite()->set_colour(l);
        right.sprite()->set_colour(r);
    }
};

// The answer "cm" wants cyan on the left and magenta on the right. The wrong-answer test sets the
// same two colours the other way round, so it also shows that the order matters.
constexpr Color kCyan = kColourCycle[4], kMagenta = kColourCycle[5];

TEST(LockOk, APressShowsThePressedPictureAndAWrongAnswerOnlyClicks) {
    ColourCabinet c;
    c.set(kMagenta, kCyan);
    c.press(c.ok);
    EXPECT_EQ(c.sounds(), std::vector<std::string>{"kachi"});
    EXPECT_TRUE(c.down.active_self());
    EXPECT_FALSE(c.up.active_self());
    c.wait(0.2);
    EXPECT_FALSE(c.down.active_self());
    EXPECT_TRUE(c.up.active_self());
    EXPECT_TRUE(c.sounds().empty());
    EXPECT_FALSE(c.open.active_self());
    EXPECT_FALSE(c.ok.destroyed());
}

TEST(LockOk, TheRightColoursOpenAtOnceAndStepTheCameraDown) {
    ColourCabinet c;
    c.set(kCyan, kMagenta);
    c.press(c.ok);
    c.wait(0.2);
    EXPECT_EQ(c.sounds(), (std::vector<std::string>{"kachi", "boxkey"}));
    EXPECT_FALSE(c.dial.active_self());
    EXPECT_TRUE(c.open.active_self());
    // A camera_dy of -1 is one view down, which is 10 units: y goes from 0 to -10 and z keeps its
    // -10.
    EXPECT_EQ(c.camera.world_position(), (Vec3{0, -10, -10}));
    EXPECT_TRUE(c.ok.destroyed());
}

TEST(LockOk, WithTheBusyGuardASecondPressDuringACheckIsIgnored) {
    for (bool busy : {false, true}) {
        ColourCabinet c(busy);
        c.press(c.ok);
        c.press(c.ok);
        // 0.3 s outlasts the press time of 0.2 s, so the check has ended by the time the third
        // press comes.
        c.wait(0.3);
        EXPECT_EQ(c.sounds().size(), busy ? 1u : 2u) << busy;
        c.press(c.ok);  // the check is over: a press is taken again
        EXPECT_EQ(c.sounds().size(), 1u) << busy;
    }
}

// A digit wheel turned back by its partner: 0 is preceded by 9, the label
// is the partner's own.
TEST(DigitTurn, StepsThePartnersNumberBackAndRound) {
    test::TestWorld tw;
    GameObject& dial = tw.spot("number1", {-2, 0});
    GameObject& back = tw.spot("number1_down", {2, 0});
    GameObject& label = tw.world.create_object("num_label");
    label.add_text();
    tw.kinds = "Room5";
    digit_turn(tw.registry.room("Room5"), "Panel_num_90", "Number", "number_panel", "panel", -1);
    Panel_number& forward = tw.add<Panel_number>(dial, "Panel_number");
    tw.add<Panel_number_turn>(back, "Panel_num_90", [&](Panel_number_turn& t) {
        t.Number = &forward, t.number_panel = &label;
    });
    tw.frames(1);
    // The number lives in the partner's script, not in the button that is pressed. One step of -1
    // takes 0 round to 9, the next takes 9 to 8, and the label has to show the same digit each
    // time.
    for (int expected : {9, 8}) {
        tw.press(back);
        tw.wait(0.1);
        EXPECT_EQ(forward.number, expected);
        EXPECT_EQ(label.text()->text(), std::to_string(expected));
    }
}

TEST(LockOk, ColourLettersFollowTheCycle) {
    EXPECT_EQ(colour_letter(kColourCycle[0]), 'r');
    EXPECT_EQ(colour_letter(kColourCycle[3]), 'y');
    EXPECT_EQ(colour_letter(Color{1, 1, 1, 1}), 0);
}

}  // namespace
}  // namespace sr::frame
