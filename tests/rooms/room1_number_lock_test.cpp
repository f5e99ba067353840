// The number lock: counting up from 9 to 0, and 6-2-3.
#include <gtest/gtest.h>

#include "rooms/room1/number_lock.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

struct NumberLock : Room1World {
    GameObject& l = button("numpanel_l", {-4, 0});
    GameObject& c = button("numpanel_c", {0, 0});
    GameObject& r = button("numpanel_r", {4, 0});
    GameObject& ok = button("numpanel_ok", {7, 0});
    GameObject& move_box1open = picture("move_box1open", false);
    Numpanel_l* left = nullptr;
    Numpanel_c* centre = nullptr;
    Numpanel_r* right = nullptr;

    explicit NumberLock(int start_left = 0) {
        left = &add<Numpanel_l>(l, "Numpanel_l", [&](Numpanel_l& w) {
            w.number_l = start_left, w.num_l = &label("num_l", start_left), w.pi = {"pi"};
        });
        centre = &add<Numpanel_c>(c, "Numpanel_c", [&](Numpanel_c& w) {
            w.num_c = &label("num_c", 0), w.pi = {"pi"};
        });
        right = &add<Numpanel_r>(r, "Numpanel_r", [&](Numpanel_r& w) {
            w.num_r = &label("num_r", 0), w.pi = {"pi"};
        });
        add<Numpanel_ok>(ok, "Numpanel_ok", [&](Numpanel_ok& o) {
            o.Number_l = left, o.Number_c = centre, o.Number_r = right;
            o.move_box1open = &move_box1open;
            o.numpanel_l = &l, o.numpanel_c = &c, o.numpanel_r = &r;
            o.pi = {"pi"}, o.boxkey = {"boxkey"};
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
    EXPECT_EQ(lock.left->number_l, 0);
    lock.frames(1);
    EXPECT_EQ(lock.l.sprite()->colour(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(lock.left->number_l, 1);
    EXPECT_EQ(lock.obj("num_l").text()->text(), "1");
}

TEST(Room1NumberLock, AWheelTurnsToZeroAfterNineOrAnyStartAboveNine) {
    for (auto [start, after] : {std::pair{9, 0}, std::pair{12, 0}, std::pair{5, 6}}) {
        NumberLock lock(start);
        lock.turn(lock.l, 1);
        EXPECT_EQ(lock.left->number_l, after) << start;
        EXPECT_EQ(lock.obj("num_l").text()->text(), std::to_string(after));
    }
    NumberLock lock(4);
    lock.turn(lock.l, 10);
    EXPECT_EQ(lock.left->number_l, 4);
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
    lock.wait(1);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    EXPECT_FALSE(lock.move_box1open.active_self());
    EXPECT_EQ(lock.left->number_l, 3);
}

TEST(Room1NumberLock, AWheelPressedJustBeforeOkIsCounted) {
    NumberLock lock;
    lock.set(5, 2, 3);
    lock.press(lock.l);
    lock.press(lock.ok);
    lock.wait(0.4);
    EXPECT_TRUE(lock.move_box1open.active_self());
}

}  // namespace
}  // namespace sr::test::room1
