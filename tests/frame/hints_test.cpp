// The current hint step follows the scene: each test of a step's `done`,
// in turn, and the last step (the door) stays once everything else is done.
#include <gtest/gtest.h>

#include "frame/flags/flags.h"
#include "frame/hints/hints.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

TEST(Hints, TheCurrentStepIsTheFirstNotDoneForEveryKindOfTest) {
    test::TestWorld tw(test::fixtures() + "/hints");
    ASSERT_TRUE(tw.world.load_scene("Conditions"));
    tw.frames(1);
    ASSERT_EQ(tw.world.hints().size(), 6u);
    EXPECT_EQ(tw.world.hints()[4].done[0].state, "open");

    EXPECT_EQ(current_hint(tw.world), 0);
    tw.obj("spot").destroy();
    tw.frames(1);
    EXPECT_EQ(current_hint(tw.world), 1);
    tw.obj("lid").set_active(false);
    EXPECT_EQ(current_hint(tw.world), 1) << "both tests of a step must hold";
    tw.obj("cover").set_active(true);
    EXPECT_EQ(current_hint(tw.world), 2);
    GameObject& coin = tw.obj("coin");
    coin.set_active(true);
    EXPECT_EQ(current_hint(tw.world), 3);
    spend(tw.world, &coin, 1);
    EXPECT_EQ(current_hint(tw.world), 4);
    tw.obj("chest_open").set_active(true);  // the thing follows: shut goes off
    EXPECT_FALSE(tw.obj("chest_shut").active_self());
    EXPECT_EQ(current_hint(tw.world), 5);
    // A step that comes undone is current again.
    tw.obj("cover").set_active(false);
    EXPECT_EQ(current_hint(tw.world), 1);
}

TEST(Hints, ASceneWithoutATableHasNoStep) {
    test::TestWorld tw(test::fixtures() + "/hints");
    ASSERT_TRUE(tw.world.load_scene("Clean"));
    EXPECT_EQ(current_hint(tw.world), 0);
    test::TestWorld bare;
    ASSERT_TRUE(bare.world.load_scene("Lab"));
    EXPECT_EQ(current_hint(bare.world), -1);
}

}  // namespace
}  // namespace sr::frame
