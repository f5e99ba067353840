// The figure lock: the five-figure cycle and square, circle, triangle.
#include <gtest/gtest.h>

#include <array>

#include "frame/dials/dials.h"
#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

using namespace sr::rooms::room1;

// The values are indexes into a wheel's picture array, so their order must match the names in
// figures(). It is also the order in which a wheel turns: Circle 0 goes to Star 1, and Pentagon 4
// wraps back to Circle.
enum Figure { Circle, Star, Triangle, Square, Pentagon };

struct FigureLock : Room1World {
    GameObject& l = button("figpanel_l", {-4, 0}, {0, 0, 0, 0});
    GameObject& c = button("figpanel_c", {0, 0}, {0, 0, 0, 0});
    GameObject& r = button("figpanel_r", {4, 0}, {0, 0, 0, 0});
    GameObject& ok = button("figpanel_ok", {7, 0}, {0, 0, 0, 0});
    GameObject& move_box2open = picture("move_box2open", false);
    // The wheels are built before the constructor body runs, so the scripts added there can take
    // their pictures. figures() may run this early because it uses only picture() from the base,
    // which is already constructed.
    std::array<GameObject*, 5> left = figures("_l"), centre = figures("_c"), right = figures("_r");

    FigureLock() {
        auto wheel = [&](GameObject& b, const char* kind, const std::array<GameObject*, 5>& f) {
            add<frame::Panel_figure>(b, kind, [&](frame::Panel_figure& w) {
                w.figures = {f.begin(), f.end()};
                w.panel = {"kachi"};
            });
        };
        wheel(l, "Figpanel_l", left);
        wheel(c, "Figpanel_c", centre);
        wheel(r, "Figpanel_r", right);
        add<frame::Lock_ok>(ok, "Figpanel_ok", [&](frame::Lock_ok& o) {
            // The centre wheel starts on the circle, so only the left and right wheels need
            // turning to reach this answer.
            o.needs = {left[Square], centre[Circle], right[Triangle]};
            o.opens = &move_box2open;
            o.buttons = {&l, &c, &r};
            o.click = {"kachi"}, o.boxkey = {"boxkey"};
        });
        frames(1);
    }

    // Five pictures of a wheel, the circle shown.
    std::array<GameObject*, 5> figures(const std::string& end) {
        std::array<GameObject*, 5> out{};
        const char* names[] = {"maru", "hosi", "sankaku", "sikaku", "gokaku"};
        for (int i = 0; i < 5; ++i) out[i] = &picture(names[i] + end, i == Circle);
        return out;
    }
    std::vector<int> shown(const std::array<GameObject*, 5>& wheel) {
        std::vector<int> out;
        // Indexes come out in ascending order whichever picture was switched on first, so expected
        // lists must be ascending too.
        for (int i = 0; i < 5; ++i)
            if (wheel[i]->active_self()) out.push_back(i);
        return out;
    }
    void turn(GameObject& b, int times) {
        // The presses follow one another without waiting for the button's 0.1 s tint to end; the
        // wait after the loop covers the last one.
        for (int i = 0; i < times; ++i) press(b);
        wait(0.1);
    }
};

TEST(Room1FigureLock, AWheelCyclesThroughTheFiveFiguresAndBack) {
    FigureLock lock;
    for (int next : {Star, Triangle, Square, Pentagon, Circle}) {
        lock.press(lock.l);
        EXPECT_EQ(lock.l.sprite()->colour(), (Color{0, 0, 0, 0.2f}));
        // sounds() hands over the clips played since its last call, so one "kachi" here means one
        // for this press alone.
        EXPECT_EQ(lock.sounds(), std::vector<std::string>{"kachi"});
        lock.wait(0.1);
        EXPECT_EQ(lock.l.sprite()->colour(), (Color{0, 0, 0, 0}));
        EXPECT_EQ(lock.shown(lock.left), std::vector<int>{next});
    }
}

TEST(Room1FigureLock, AWheelShowingTwoFiguresTurnsOnlyTheFirst) {
    FigureLock lock;
    lock.centre[Circle]->set_active(false);
    lock.centre[Star]->set_active(true);
    lock.centre[Square]->set_active(true);
    lock.turn(lock.c, 1);
    // The star (1) moves on to the triangle (2), while the square (3) stays lit because only the
    // first shown figure is turned.
    EXPECT_EQ(lock.shown(lock.centre), (std::vector<int>{Triangle, Square}));
}

TEST(Room1FigureLock, SquareCircleTriangleOpensTheBoxHotspot) {
    FigureLock lock;
    // Starting from the circle at 0, three presses reach Square (3), and two presses on the right
    // wheel reach Triangle (2).
    lock.turn(lock.l, 3);
    lock.turn(lock.r, 2);
    // Drops the clicks of the five turns, so the later check sees only what the OK press plays.
    lock.sounds();
    lock.press(lock.ok);
    // Stops one frame short of 0.4 s to pin the delay: the hotspot is still hidden here and
    // appears on the next frame.
    lock.wait(0.4 - TestWorld::kFrame);
    EXPECT_FALSE(lock.move_box2open.active_self());
    lock.frames(1);
    EXPECT_EQ(lock.sounds(), (std::vector<std::string>{"kachi", "boxkey"}));
    EXPECT_TRUE(lock.move_box2open.active_self());
    for (const char* b : {"figpanel_l", "figpanel_c", "figpanel_r", "figpanel_ok"})
        EXPECT_EQ(lock.world.find(b), nullptr) << b << " should be gone";
}

TEST(Room1FigureLock, AWrongCombinationOnlyClicks) {
    FigureLock lock;
    // This shows the three right figures with left and centre swapped, so a check that ignored
    // which wheel shows which figure would wrongly open the lock.
    lock.turn(lock.c, 3);  // circle, square, triangle
    lock.turn(lock.r, 2);
    lock.sounds();
    lock.press(lock.ok);
    // Well past the 0.4 s opening delay, so a late opening would be caught too.
    lock.wait(1);
    EXPECT_EQ(lock.sounds(), std::vector<std::string>{"kachi"});
    EXPECT_FALSE(lock.move_box2open.active_self());
    EXPECT_TRUE(lock.ok.shown());
}

}  // namespace
}  // namespace sr::test::room1
