// The number lock: counting up from 9 to 0, and 6-2-3.
#include <gtest/gtest.h>

#include "frame/dials/dials.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

// Builds a lock of three digit wheels in code and checks its counting, its 0.4 second opening and
// its refusal of a wrong number. Each wheel has one button and one script, which holds the digit
// and writes it to a label; the OK script reads the three wheels from left to right. A digit
// changes when its button's flash ends, not at the press, so the tests let time pass before
// reading.
struct NumberLock : Room1World {
    GameObject& l = button("numpanel_l", {-4, 0});
    GameObject& c = button("numpanel_c", {0, 0});
    GameObject& r = button("numpanel_r", {4, 0});
    GameObject& ok = button("numpanel_ok", {7, 0});
    GameObject& move_box1open = picture("move_box1open", false);
    frame::Panel_number* left = nullptr;
    frame::Panel_number* centre = nullptr;
    frame::Panel_number* right = nullptr;

    // Only the left wheel can be given another start, which lets a test begin at or beyond the
    // wrap; the label is made with the same value so that the two agree.
    explicit NumberLock(int start_left = 0) {
        using Digit = frame::Panel_number;
        left = &add<Digit>(l, "Numpanel_l", [&](Digit& w) {
            w.number = start_left, w.number_panel = &label("num_l", start_left), w.panel = {"pi"};
        });
        centre = &add<Digit>(c, "Numpanel_c", [&](Digit& w) { w.number_panel = &label("num_c", 0), w.panel = {"pi"}; });
        right = &add<Digit>(r, "Numpanel_r", [&](Digit& w) { w.number_panel = &label("num_r", 0), w.panel = {"pi"}; });
        add<frame::Lock_ok>(ok, "Numpanel_ok", [&](frame::Lock_ok& o) {
            o.wheels = {left, centre, right};
            o.opens = &move_box1open;
            o.buttons = {&l, &c, &r};
            o.click = {"pi"}, o.boxkey = {"boxkey"};
        });
        frames(1);
    }
    GameObject& label(const char* name, int value) {
        GameObject& o = picture(name);
        o.add_text().set_text(std::to_string(value));
        return o;
    }
    void turn(GameObject& b, int times) {
        for (int i = 0; i < times; ++i) press(b);
        wait(0.1);
    }
    // The arguments are numbers of presses, which equal the digits shown only on wheels that start
    // at 0. Clicks are dropped at the end, so a later reading begins with OK.
    void set(int a, int b, int cc) {
        turn(l, a);
        turn(c, b);
        turn(r, cc);
        sounds();
    }
};

TEST(Room1NumberLock, AWheelCountsUpWhenItsFlashEnds) {
    NumberLock lock;
    lock.press(lock.l);
    EXPECT_EQ(lock.l.sprite()->colour(), (Color{1, 1, 1, 0.2f}));
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    lock.wait(0.1 - TestWorld::kFrame);
    EXPECT_EQ(lock.left->number, 0);
    lock.frames(1);
    EXPECT_EQ(lock.l.sprite()->colour(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(lock.left->number, 1);
    EXPECT_EQ(lock.obj("num_l").text()->text(), "1");
}

TEST(Room1NumberLock, AWheelTurnsToZeroAfterNineOrAnyStartAboveNine) {
    // A start of 12 must give 0, so the rule is to reset from 9 upwards; adding one and taking the
    // remainder by ten would give 3.
    for (auto [start, after] : {std::pair{9, 0}, std::pair{12, 0}, std::pair{5, 6}}) {
        NumberLock lock(start);
        lock.turn(lock.l, 1);
        EXPECT_EQ(lock.left->number, after) << start;
        EXPECT_EQ(lock.obj("num_l").text()->text(), std::to_string(after));
    }
    NumberLock lock(4);
    // Ten presses make a full round: 4 climbs to 9 in five, the sixth gives 0 and four more return
    // to 4.
    lock.turn(lock.l, 10);
    EXPECT_EQ(lock.left->number, 4);
}

TEST(Room1NumberLock, SixTwoThreeOpensTheBoxHotspotAfterPointFourSeconds) {
    NumberLock lock;
    lock.set(6, 2, 3);
    lock.press(lock.ok);
    lock.wait(0.4 - TestWorld::kFrame);
    EXPECT_FALSE(lock.move_box1open.active_self());
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    lock.frames(1);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"boxkey"});
    EXPECT_TRUE(lock.move_box1open.active_self());
    for (const char* b : {"numpanel_l", "numpanel_c", "numpanel_r", "numpanel_ok"})
        EXPECT_EQ(lock.world.find(b), nullptr) << b << " should be gone";
}

TEST(Room1NumberLock, ThreeTwoSixDoesNotOpen) {
    NumberLock lock;
    lock.set(3, 2, 6);
    lock.press(lock.ok);
    // Waits beyond the 0.4 seconds of a correct number, so that a delayed opening would be caught.
    lock.wait(1);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    EXPECT_FALSE(lock.move_box1open.active_self());
    EXPECT_EQ(lock.left->number, 3);
}

TEST(Room1NumberLock, AWheelPressedJustBeforeOkIsCounted) {
    NumberLock lock;
    lock.set(5, 2, 3);
    // The left wheel still stands at 5 when OK is pressed and reaches 6 only when its flash ends.
    // The box opens only if the lock reads the wheels after that, not at the moment of the press.
    lock.press(lock.l);
    lock.press(lock.ok);
    lock.wait(0.4);
    EXPECT_TRUE(lock.move_box1open.active_self());
}

}  // namespace
}  // namespace sr::test::room1
