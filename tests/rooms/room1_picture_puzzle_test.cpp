// The picture puzzle: down, left, right, down, up takes the picture away.
#include <gtest/gtest.h>

#include "frame/dials/press_lock.h"
#include "frame/navigation/navigation.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

// Builds the four-way picture puzzle in code and checks its push order, camera moves and solution.
// The four buttons run the same script type under different kinds; the down button's script keeps
// the shared count, and the up button's script holds the objects that change on solving. Each push
// shows a neighbouring view and returns the camera after a tenth of a second, and the solution
// also takes effect at that point.
struct PicturePuzzle : Room1World {
    GameObject& d = spot("move_pict_d", {0, -3});
    GameObject& l = spot("move_pict_l", {-3, 0});
    GameObject& r = spot("move_pict_r", {3, 0});
    GameObject& u = spot("move_pict_u", {0, 3});
    GameObject& pict = picture("pict");
    GameObject& kinko = picture("kinko", false);
    GameObject& move_kinko_alp = picture("move_kinko_alp", false);
    GameObject& main = picture("main");
    GameObject& main2 = picture("main2", false);
    GameObject& memo1_1 = bar_icon("memo1_1", 1, true);
    GameObject& memo1_2 = bar_icon("memo1_2", 1);
    GameObject& memo1_bg = picture("memo1_bg");
    frame::Press_lock* counter = nullptr;

    PicturePuzzle() {
        // The backdrop's tint is read from this image at the end of the solving test.
        memo1_bg.add_image();
        add<Script>(picture("bg"), "Bgmanager1", [&](Script& b) { set_field(b, "memo1_bg", &memo1_bg); });
        // The four buttons as the scene wires them, by their fields' names.
        auto button = [&](GameObject& o, const char* kind) -> frame::Press_lock& {
            return add<frame::Press_lock>(o, kind, [&](frame::Press_lock& p) {
                set_field(p, "maincamera", camera);
                set_field(p, "pictmove", Clip{"pictmove"});
                // Null while the down button is being built, so that one gets no Pictnum; the
                // other three are pointed to its script. The down button must therefore be built
                // first.
                if (counter) set_field(p, "Pictnum", static_cast<Script*>(counter));
            });
        };
        counter = &button(d, "Pict_d");
        button(l, "Pict_l");
        button(r, "Pict_r");
        Script& up = button(u, "Pict_u");
        // The first entry names the pair type, and the braced entries after it are converted to
        // that type.
        for (auto [field, o] : {std::pair{"pict", &pict}, {"kinko", &kinko}, {"memo1_1", &memo1_1},
                                {"memo1_2", &memo1_2}, {"move_kinko_alp", &move_kinko_alp}, {"move_pict_l", &l},
                                {"move_pict_r", &r}, {"move_pict_d", &d}, {"main", &main}, {"main2", &main2}})
            set_field(up, field, o);
        set_field(up, "pictremove", Clip{"pictremove"});
        frames(1);
    }

    // Pushes as a player does: each after the camera came back.
    void push(const std::string& moves) {
        for (char m : moves) {
            // Any letter other than d, l or r counts as up, so a mistyped sequence would push up
            // without an error.
            press(m == 'd' ? d : m == 'l' ? l : m == 'r' ? r : u);
            wait(0.1);
        }
    }
    bool solved() { return kinko.active_self() && !pict.active_self(); }
};

struct PushCase {
    const char* moves;
    bool solves;
};

class Room1PicturePushes : public ::testing::TestWithParam<PushCase> {};

// Longer sequences show that a false start does no harm: in "dlrddlrdu" the four pushes before up
// are again d, l, r, d. In "dlrdlu" they are l, r, d, l, and "dlru" has only three, so neither
// solves.
TEST_P(Room1PicturePushes, SolveOnlyWhenTheLastFourBeforeUpAreDownLeftRightDown) {
    PicturePuzzle p;
    p.push(GetParam().moves);
    EXPECT_EQ(p.solved(), GetParam().solves) << GetParam().moves;
    EXPECT_EQ(p.camera_at(), (Vec3{0, 0, -10}));
}

INSTANTIATE_TEST_SUITE_P(Sequences, Room1PicturePushes,
                         ::testing::Values(PushCase{"dlrdu", true}, PushCase{"ddlrdu", true},
                                           PushCase{"dlrddlrdu", true}, PushCase{"dllrdu", false},
                                           PushCase{"dlru", false}, PushCase{"udlrd", false},
                                           PushCase{"dlrdlu", false}));

TEST(Room1PicturePuzzle, EachPushLooksAtTheNeighbouringViewForATenthOfASecond) {
    // Camera positions expected during each push; the picture's own view is at (0, 0).
    const std::pair<char, Vec3> pushes[] = {
        {'d', {0, 10, -10}}, {'l', {-20, 10, -10}}, {'r', {20, 10, -10}}, {'u', {0, 20, -10}}};
    PicturePuzzle p;
    for (auto [m, away] : pushes) {
        p.press(m == 'd' ? p.d : m == 'l' ? p.l : m == 'r' ? p.r : p.u);
        EXPECT_EQ(p.camera_at(), away) << m;
        EXPECT_EQ(p.sounds(), std::vector<std::string>{"pictmove"});
        p.wait(0.1);
        EXPECT_EQ(p.camera_at(), (Vec3{0, 0, -10})) << m;
    }
    EXPECT_EQ(p.counter->count(), 0);  // d l r u: the up push starts over
}

TEST(Room1PicturePuzzle, AViewPressDuringAPushStillEndsOnThePicture) {
    PicturePuzzle p;
    // The arrow lies at (0, 20), the centre of the view that the up push shows, so it can be
    // pressed while the camera is away.
    GameObject& arrow = p.spot("move_left", {0, 20}, {1, 1});
    p.add<frame::Move_left>(arrow, "Move_left", [&](frame::Move_left& m) { m.maincamera = p.camera; });
    p.press(p.u);
    p.press(arrow);
    // When the push ends it puts the camera back on the picture, whatever view the arrow chose in
    // between.
    p.wait(0.1);
    EXPECT_EQ(p.camera_at(), (Vec3{0, 0, -10}));
}

TEST(Room1PicturePuzzle, SolvingUncoversTheSafeSpendsTheMemoAndRemovesTheButtons) {
    PicturePuzzle p;
    // Leaves out the final up, so the next press is the one that solves the puzzle.
    p.push("dlrd");
    p.memo1_1.set_active(false);  // the memo was turned and is in hand
    p.memo1_2.set_active(true);
    p.hold(item::memo1_2);
    p.frames(1);
    // Clears the four earlier push sounds, leaving the solving push to be checked alone.
    p.sounds();
    p.press(p.u);
    // One frame before the camera returns, the picture must still be in place.
    p.wait(0.1 - TestWorld::kFrame);
    EXPECT_FALSE(p.solved());
    p.frames(1);
    EXPECT_TRUE(p.solved());
    EXPECT_EQ(p.sounds(), (std::vector<std::string>{"pictmove", "pictremove"}));
    EXPECT_TRUE(p.move_kinko_alp.active_self());
    EXPECT_FALSE(p.main.active_self());
    EXPECT_TRUE(p.main2.active_self());
    // Both sides of the memo must be spent, although only memo1_2 is active and in hand.
    EXPECT_TRUE(spent(p.memo1_1));
    EXPECT_TRUE(spent(p.memo1_2));
    EXPECT_EQ(p.in_hand(), 0);
    for (const char* b : {"move_pict_d", "move_pict_l", "move_pict_r", "move_pict_u"})
        EXPECT_EQ(p.world.find(b), nullptr) << b << " should be gone";
    // The hand was emptied in the frame just run, so the backdrop gets one more to take its grey
    // tint.
    p.frames(1);
    EXPECT_EQ(p.memo1_bg.image()->colour(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace sr::test::room1
