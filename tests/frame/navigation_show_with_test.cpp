// A picture that follows another object's visibility across views.
#include <gtest/gtest.h>

#include "frame/navigation/show_with.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

// Checks three scripts that keep one object in step with another: one copies whether the source is
// visible, one its movement, one its colour. Each test wires the script by hand, changes the
// source, runs a frame and looks at the follower. Visibility and colour have to be right as soon
// as the script is added, before any frame runs.
TEST(ShowWith, FollowsItsSourceFromTheFirstFrameOnAndInvertFollowsTheOpposite) {
    test::TestWorld tw;
    GameObject& lock = tw.world.create_object("lock");  // solved when hidden
    GameObject& far_open = tw.world.create_object("far_open");
    GameObject& far_shut = tw.world.create_object("far_shut");
    GameObject& sync = tw.world.create_object("sync");
    tw.add<Show_with>(sync, "Show_with", [&](Show_with& s) {
        s.source = &lock;
        s.target = &far_shut;
    });
    tw.add<Show_with>(sync, "Show_with", [&](Show_with& s) {
        s.source = &lock;
        s.target = &far_open;
        s.invert = true;
    });
    EXPECT_TRUE(far_shut.active_self());
    EXPECT_FALSE(far_open.active_self());  // already right before the first frame is drawn

    lock.set_active(false);
    tw.frames(1);
    EXPECT_FALSE(far_shut.active_self());
    EXPECT_TRUE(far_open.active_self());

    lock.destroy();  // a source that is gone counts as hidden
    // Switching the destroyed source on again shows that its being gone decides, not its active
    // flag; otherwise far_open would be hidden here.
    lock.set_active(true);
    tw.frames(2);
    EXPECT_TRUE(far_open.active_self());
}

TEST(SlideWith, StandsAsFarFromItsStartAsTheSourceTimesTheScale) {
    test::TestWorld tw;
    GameObject& knob = tw.world.create_object("knob");
    knob.set_local_position({-1.0f, -2.0f, 0});
    GameObject& far = tw.world.create_object("far");
    far.set_local_position({3.0f, 1.0f, 0});
    tw.add<Slide_with>(far, "Slide_with", [&](Slide_with& s) {
        s.source = &knob;
        s.scale = 0.5f;
    });
    tw.frames(1);
    // The offset is measured from where the source stood at the start, so a knob that begins at
    // (-1, -2) does not make the follower jump.
    EXPECT_EQ(far.local_position(), (Vec3{3.0f, 1.0f, 0}));  // nothing moved yet

    knob.move({0, 0.4f, 0});
    tw.frames(1);
    EXPECT_FLOAT_EQ(far.local_position().x, 3.0f);
    // The knob rose by 0.4, and at a scale of 0.5 that is 0.2, so y goes from 1.0 to 1.2.
    EXPECT_FLOAT_EQ(far.local_position().y, 1.2f);

    knob.move({0, -0.4f, 0});  // back down, back where it began
    tw.frames(1);
    EXPECT_FLOAT_EQ(far.local_position().y, 1.0f);
}

TEST(GlowWith, TakesTheSourcesColourAtItsOwnStrengthAndFollowsItsChanges) {
    test::TestWorld tw;
    GameObject& dial = tw.world.create_object("dial");
    dial.add_sprite().set_colour({0, 0, 1, 0.3f});
    GameObject& far = tw.world.create_object("far");
    far.add_sprite().set_colour({1, 1, 1, 0.8f});
    GameObject& sync = tw.world.create_object("sync");
    tw.add<Glow_with>(sync, "Glow_with", [&](Glow_with& g) {
        g.source = &dial;
        g.target = &far;
    });
    // Red, green and blue come from the source, while the alpha of 0.8 stays the target's own and
    // the source's 0.3 is not taken over.
    EXPECT_EQ(far.sprite()->colour(), (Color{0, 0, 1, 0.8f}));  // right before the first frame is drawn

    dial.sprite()->set_colour({1, 1, 0, 0.3f});
    tw.frames(1);
    EXPECT_EQ(far.sprite()->colour(), (Color{1, 1, 0, 0.8f}));
    EXPECT_EQ(dial.sprite()->colour(), (Color{1, 1, 0, 0.3f}));  // it only follows
}

}  // namespace
}  // namespace sr::frame
