// The dials over a fixture scene with one of each.
#include <gtest/gtest.h>

#include <utility>

#include "frame/dials/colour.h"
#include "frame/dials/dials.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

// The fixture leaves each dial on the last value of its cycle, Z, 9 and magenta, so the first turn
// already tests the wrap. The constructor uses EXPECT because ASSERT returns from the function,
// which a constructor does not allow.
struct DialRoom : test::TestWorld {
    DialRoom() : TestWorld(test::fixtures() + "/frame_b") {
        EXPECT_TRUE(world.load_scene("Dials"));
        frames(1);
    }
    Panel_alp_az& letter() { return *obj("alp_dial").script<Panel_alp_az>(); }
    Panel_number& digit() { return *obj("number_dial").script<Panel_number>(); }
    std::string label(const char* name) { return obj(name).text()->text(); }
    Color face() { return obj("colour_face").sprite()->colour(); }
    // A press, then enough time for its flash to end.
    void turn(const char* dial) {
        press(dial);
        wait(0.1);
    }
};

TEST(LetterDial, ZIsFollowedByAAfterTheFlash) {
    DialRoom room;
    room.press("alp_dial");
    EXPECT_TRUE(same_colour(room.obj("alp_dial").sprite()->colour(), {1, 1, 1, 0.2f}));
    EXPECT_EQ(std::as_const(room.kit.audio).state(Channel::Effects).clip, "click");
    // Four frames are 0.067 s, within the flash. The letter changes when the flash ends, not when
    // the press arrives, so the value and the label are both still old.
    room.frames(4);  // a checker pressed now still reads the old letter
    EXPECT_EQ(room.letter().alp, 'Z');
    EXPECT_EQ(room.label("alp_label"), "Z");
    room.wait(0.05);
    EXPECT_EQ(room.letter().alp, 'A');
    EXPECT_EQ(room.label("alp_label"), "A");
    EXPECT_TRUE(same_colour(room.obj("alp_dial").sprite()->colour(), {1, 1, 1, 0}));
}

TEST(LetterDial, BackwardTurnsAToZAndAPairLeavesTheLetter) {
    DialRoom room;
    room.turn("alp_dial");  // Z -> A
    room.turn("alp_back");
    // alp_back has no letter of its own: it turns the one held by alp_dial, which letter() reads.
    EXPECT_EQ(room.letter().alp, 'Z');
    EXPECT_EQ(room.label("alp_label"), "Z");
    // Back to Y, then forward to Z again, so a pair of opposite turns cancels out.
    room.turn("alp_back");
    room.turn("alp_dial");
    EXPECT_EQ(room.letter().alp, 'Z');
    room.turn("alp_back");
    EXPECT_EQ(room.letter().alp, 'Y');
    EXPECT_EQ(room.label("alp_label"), "Y");
}

TEST(DigitDial, NineIsFollowedByZeroAndQuickPressesEachCount) {
    DialRoom room;
    room.turn("number_dial");
    EXPECT_EQ(room.digit().number, 0);
    EXPECT_EQ(room.label("number_label"), "0");
    room.press("number_dial");
    room.frames(2);
    // This press comes while the first one's flash is still running. Each must count, taking the
    // digit from 0 through 1 to 2.
    room.press("number_dial");
    room.wait(0.2);
    EXPECT_EQ(room.digit().number, 2);
    EXPECT_EQ(room.label("number_label"), "2");
    // Overlapping flashes must still leave the dial fully transparent.
    EXPECT_TRUE(same_colour(room.obj("number_dial").sprite()->colour(), {1, 1, 1, 0}));
}

TEST(ColourDial, MagentaIsFollowedByRedAndSixTurnsComeBack) {
    DialRoom room;
    room.press("colour_dial");
    EXPECT_TRUE(same_colour(room.obj("colour_dial").sprite()->colour(), {0, 0, 0, 0.2f}));
    room.wait(0.1);
    EXPECT_TRUE(same_colour(room.face(), {1, 0, 0, 0.3f}));
    EXPECT_TRUE(same_colour(room.obj("colour_dial").sprite()->colour(), {0, 0, 0, 0}));
    // With the press above this makes six turns, one full cycle, so the face is magenta again.
    for (int i = 0; i < 5; ++i) room.turn("colour_dial");
    EXPECT_TRUE(same_colour(room.face(), {1, 0, 1, 0.3f}));
    // The dial's own value has to agree with the colour painted on the face.
    EXPECT_TRUE(same_colour(room.obj("colour_dial").script<Panel_color>()->value(), {1, 0, 1, 0.3f}));
}

TEST(ColourDial, ColourOffTheCycleStaysAsItIs) {
    DialRoom room;
    // The cycle's colours have alpha 0.3. This one differs from magenta only in alpha, matches no
    // member and is left alone.
    room.obj("colour_face").sprite()->set_colour({1, 0, 1, 1});  // magenta, but opaque
    room.turn("colour_dial");
    EXPECT_TRUE(same_colour(room.face(), {1, 0, 1, 1}));
}

TEST(ColourCycle, RunsRedGreenBlueYellowCyanMagentaAndBack) {
    Color c{1, 0, 0, 0.3f};
    const Color order[] = {{0, 1, 0, 0.3f}, {0, 0, 1, 0.3f}, {1, 1, 0, 0.3f},
                           {0, 1, 1, 0.3f}, {1, 0, 1, 0.3f}, {1, 0, 0, 0.3f}};
    for (const Color& want : order) {
        // Each result feeds the next call, and the comparison is exact, so rounding may not build
        // up around the cycle.
        c = next_colour(c);
        EXPECT_EQ(c, want);
    }
}

TEST(SameColour, AllowsFloatNoiseButNotAVisibleDifference) {
    // A difference of 1e-6 in one component passes and 2e-5 does not, so the tolerance lies
    // between them. The last case differs only in alpha, which counts like the other components.
    struct Case {
        Color b;
        bool same;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.3f}, true},
        {{0.5f + 1e-6f, 0.5f, 0.5f, 0.3f}, true},
        {{0.5f, 0.5f, 0.5f, 0.1f + 0.2f}, true},
        {{0.5f, 0.5f, 0.5f + 2e-5f, 0.3f}, false},
        {{0.5f, 0.5f, 0.5f, 1.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(same_colour({0.5f, 0.5f, 0.5f, 0.3f}, c.b), c.same);
}

}  // namespace
}  // namespace sr::frame
