// The shipped Room 2 scene: it loads complete, and what a scenario cannot
// see (a knob's turn, a switch knob's height) moves as the player expects.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sr::test {
namespace {

struct Room2Scene : TestWorld {
    Room2Scene() : TestWorld(game_assets()) {
        world.set_strict(true);
        loaded = world.load_scene("Room2");
        frames(1);
    }
    bool loaded = false;
    void look_at(float x, float y) {
        obj("maincamera").set_local_position({x, y, -10});
        frames(1);
    }
};

TEST(Room2Scene, LoadsWithEveryFieldOfTheRoomsScriptsSet) {
    Room2Scene room;
    ASSERT_TRUE(room.loaded);
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
}

TEST(Room2Scene, AKnobTurnsClockwiseInEightStepsAndBackToUp) {
    Room2Scene room;
    ASSERT_TRUE(room.loaded);
    room.look_at(40, 0);
    GameObject* knob = room.world.find("angle_l/audio_knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->world_rotation(), 0);
    for (int step = 1; step <= 8; ++step) {
        room.press("angle_l");
        EXPECT_FLOAT_EQ(knob->world_rotation(), step == 8 ? 0.0f : -45.0f * step) << "press " << step;
    }
}

TEST(Room2Scene, ASwitchKnobGoesUpWhenOnAndDownWhenOffAgain) {
    Room2Scene room;
    ASSERT_TRUE(room.loaded);
    room.look_at(0, -20);
    GameObject& knob = room.obj("aroma_switch_c");
    float off = knob.local_position().y;
    room.press("switch_aroma_c");
    EXPECT_NEAR(knob.local_position().y, off + 0.4f, 1e-5);
    room.press("switch_aroma_c");
    EXPECT_NEAR(knob.local_position().y, off, 1e-5);
    // the other knobs stay where they were
    EXPECT_NEAR(room.obj("aroma_switch_l").local_position().y, off, 1e-5);
}

}  // namespace
}  // namespace sr::test
