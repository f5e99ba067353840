// A picture that follows another object's visibility across views.
#include <gtest/gtest.h>

#include "frame/navigation/show_with.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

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
    lock.set_active(true);
    tw.frames(2);
    EXPECT_TRUE(far_open.active_self());
}

}  // namespace
}  // namespace sr::frame
