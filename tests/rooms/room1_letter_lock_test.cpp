// The safe's letter lock: wheel wrap-arounds, O-W-L and the second memo.
#include <gtest/gtest.h>

#include "frame/navigation/navigation.h"
#include "rooms/room1/items.h"
#include "frame/dials/dials.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

// Builds the safe's lock of three letter wheels in code and checks how it turns, opens and spends
// the second memo. The down button's script holds each wheel's letter; the up button's script
// points to it and shares its label, so both directions change one value. The OK script reads the
// three wheels and, on the right word, shows move_kinko_open, removes the buttons and spends both
// memo icons. A press takes effect only after some time, so the tests press, wait and then read.
// Reading the sounds also clears them, which lets a test check one step at a time.
struct LetterLock : Room1World {
    GameObject& l_d = button("alp_l_d", {-4, -2});
    GameObject& c_d = button("alp_c_d", {0, -2});
    GameObject& r_d = button("alp_r_d", {4, -2});
    GameObject& l_u = button("alp_l_u", {-4, 2});
    GameObject& c_u = button("alp_c_u", {0, 2});
    GameObject& r_u = button("alp_r_u", {4, 2});
    GameObject& ok = button("alp_ok", {7, 0});
    GameObject& move_kinko_open = picture("move_kinko_open", false);
    // Both icons share slot 2 of the bar, at x = 100 + 150 * 2 = 400 and y = 1000, and start
    // hidden.
    GameObject& memo2_1 = bar_icon("memo2_1", 2);
    GameObject& memo2_2 = bar_icon("memo2_2", 2);
    frame::Panel_alp_az* left = nullptr;
    frame::Panel_alp_az* centre = nullptr;
    frame::Panel_alp_az* right = nullptr;

    LetterLock() {
        add<Script>(memo2_1, "Item_memo2_1");
        add<Script>(memo2_2, "Item_memo2_2");
        GameObject& lt = label("alp_l_text");
        GameObject& ct = label("alp_c_text");
        GameObject& rt = label("alp_r_text");
        using Down = frame::Panel_alp_az;
        using Up = frame::Panel_alp_za;
        // The down scripts come first because the up scripts below copy the pointers left, centre
        // and right; in the other order they would copy null.
        left = &add<Down>(l_d, "Alp_l_d", [&](Down& b) { wire(b.alp, b.alp_text, b.panel, lt); });
        centre = &add<Down>(c_d, "Alp_c_d", [&](Down& b) { wire(b.alp, b.alp_text, b.panel, ct); });
        right = &add<Down>(r_d, "Alp_r_d", [&](Down& b) { wire(b.alp, b.alp_text, b.panel, rt); });
        add<Up>(l_u, "Alp_l_u", [&](Up& b) { b.Alp = left, b.alp_text = &lt, b.panel = {"pi"}; });
        add<Up>(c_u, "Alp_c_u", [&](Up& b) { b.Alp = centre, b.alp_text = &ct, b.panel = {"pi"}; });
        add<Up>(r_u, "Alp_r_u", [&](Up& b) { b.Alp = right, b.alp_text = &rt, b.panel = {"pi"}; });
        add<frame::Lock_ok>(ok, "Alp_ok", [&](frame::Lock_ok& o) {
            // The word is read in this order, which is what tells O-W-L from L-W-O.
            o.wheels = {left, centre, right};
            o.buttons = {&l_u, &c_u, &r_u, &l_d, &c_d, &r_d};
            o.opens = &move_kinko_open;
            o.spends = {&memo2_1, &memo2_2};
            o.click = {"pi"}, o.boxkey = {"boxkey"};
        });
        // One frame lets the wheels start and replace the stored 'Q' with 'A' before a test looks
        // at them.
        frames(1);
    }

    GameObject& label(const char* name) {
        GameObject& o = picture(name);
        o.add_text().set_text("A");
        return o;
    }
    // The scene's stored value is overwritten when the wheel comes alive.
    static void wire(int& value, GameObject*& text, Clip& pi, GameObject& label) {
        value = 'Q';
        text = &label;
        pi = {"pi"};
    }
    // The presses follow each other without a wait and still all count; the one wait at the end
    // lets the last flash finish, so the letter can be read.
    void turn(GameObject& b, int times) {
        for (int i = 0; i < times; ++i) press(b);
        wait(0.1);
    }
    // Counts from A, so it needs a fresh lock: 14 presses up reach O, 4 down reach W and 11 up
    // reach L.
    void set_owl() {
        turn(l_u, 'O' - 'A');
        turn(c_d, 4);  // A, Z, Y, X, W
        turn(r_u, 'L' - 'A');
    }
    std::string text(const char* name) { return obj(name).text()->text(); }
};

TEST(Room1LetterLock, WheelsStartOnAWhateverTheSceneStored) {
    LetterLock lock;
    EXPECT_EQ(lock.left->alp, 'A');
    EXPECT_EQ(lock.centre->alp, 'A');
    EXPECT_EQ(lock.right->alp, 'A');
}

TEST(Room1LetterLock, APressClicksFlashesAndTurnsTheLetterWhenTheFlashEnds) {
    LetterLock lock;
    lock.press(lock.l_d);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    EXPECT_EQ(lock.l_d.sprite()->colour(), (Color{1, 1, 1, 0.2f}));
    // Stops one frame short of the flash's end, to show that the letter does not turn early.
    lock.wait(0.1 - TestWorld::kFrame);
    EXPECT_EQ(lock.left->alp, 'A');
    lock.frames(1);
    EXPECT_EQ(lock.l_d.sprite()->colour(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(lock.left->alp, 'Z');  // down on A wraps to Z
    EXPECT_EQ(lock.text("alp_l_text"), "Z");

    lock.turn(lock.l_u, 1);  // up on Z wraps to A
    EXPECT_EQ(lock.text("alp_l_text"), "A");
    EXPECT_EQ(lock.left->alp, 'A');
}

TEST(Room1LetterLock, UpPressesWrapAfterZ) {
    for (auto [presses, letter] : {std::pair{25, "Z"}, std::pair{26, "A"}, std::pair{14, "O"}}) {
        // A new lock for each case keeps the presses from adding up: 25 from A reach Z, and the
        // 26th wraps to A.
        LetterLock lock;
        lock.turn(lock.c_u, presses);
        EXPECT_EQ(lock.text("alp_c_text"), letter) << presses;
        EXPECT_EQ(lock.centre->alp, letter[0]);
    }
}

TEST(Room1LetterLock, OwlOpensTheSafeAfterPointFourSecondsAndSpendsTheMemo) {
    LetterLock lock;
    lock.set_owl();
    // Drops the clicks of the 29 wheel presses, so the next reading holds only what OK caused.
    lock.sounds();
    lock.press(lock.ok);
    EXPECT_EQ(lock.ok.sprite()->colour(), (Color{1, 1, 1, 0.2f}));
    lock.wait(0.1);
    EXPECT_EQ(lock.ok.sprite()->colour(), (Color{1, 1, 1, 0}));
    // With the 0.1 already waited, this ends one frame before 0.4 seconds, when the safe must
    // still be shut.
    lock.wait(0.3 - TestWorld::kFrame);
    EXPECT_FALSE(lock.move_kinko_open.active_self());
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    lock.frames(1);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"boxkey"});
    EXPECT_TRUE(lock.move_kinko_open.active_self());
    EXPECT_TRUE(spent(lock.memo2_1));
    EXPECT_TRUE(spent(lock.memo2_2));
    for (const char* b : {"alp_l_d", "alp_c_d", "alp_r_d", "alp_l_u", "alp_c_u", "alp_r_u", "alp_ok"})
        EXPECT_EQ(lock.world.find(b), nullptr) << b << " should be gone";
    lock.wait(1);
    EXPECT_TRUE(lock.sounds().empty());  // opens once
}

TEST(Room1LetterLock, LwoDoesNotOpen) {
    LetterLock lock;
    lock.turn(lock.l_u, 'L' - 'A');
    lock.turn(lock.c_d, 4);
    lock.turn(lock.r_u, 'O' - 'A');
    lock.sounds();
    lock.press(lock.ok);
    // A full second is well past the 0.4 a correct word takes, so a late opening would show up
    // here.
    lock.wait(1);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
    EXPECT_FALSE(lock.move_kinko_open.active_self());
    EXPECT_FALSE(spent(lock.memo2_1));
    EXPECT_TRUE(lock.ok.shown());
    lock.press(lock.ok);  // and can be tried again at once
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"pi"});
}

TEST(Room1LetterLock, OpeningWithTheMemoInHandEmptiesTheHand) {
    for (int held : {item::memo2_1, item::memo2_2}) {
        LetterLock lock;
        lock.set_owl();
        // Only the flag is set and the icon stays hidden, so the hand must be emptied whether or
        // not the icon is on show.
        lock.hold(held);
        lock.press(lock.ok);
        lock.wait(0.4);
        EXPECT_EQ(lock.in_hand(), 0) << held;
    }
}

TEST(Room1LetterLock, AMemoPickedUpAfterTheSafeOpenedIsAlreadySpent) {
    LetterLock lock;
    lock.memo2_1.set_active(false);
    GameObject& sofa = lock.picture("sofa2");
    GameObject& bare = lock.picture("sofa2_paperless", false);
    GameObject& spot = lock.spot("get_memo2_1", {-7, 0});
    lock.add<frame::Pick_up>(spot, "Get_memo2_1", [&](frame::Pick_up& g) {
        g.back1 = &sofa, g.back2 = &bare, g.item = &lock.memo2_1, g.itemget = {"itemget"};
    });
    lock.set_owl();
    lock.press(lock.ok);
    // The safe has to open while the memo's icon is still hidden, since the test is about the
    // spent state lasting until the pick-up shows it.
    lock.wait(0.4);
    lock.press(spot);
    EXPECT_TRUE(lock.memo2_1.shown());
    EXPECT_TRUE(spent(lock.memo2_1));
    // This point is the memo's slot in the bar; a hit test that finds nothing there proves that
    // the visible icon no longer takes presses.
    EXPECT_EQ(lock.world.hit_test(lock.world.view_map().from_reference({400, 1000})), nullptr);
}

}  // namespace
}  // namespace sr::test::room1
