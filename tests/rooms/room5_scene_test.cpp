// The shipped Room 5 scene: it loads complete, and what a scenario cannot
// see (a knob's turn) follows the knob's angle, both ways round.
#include <gtest/gtest.h>

#include "rooms/room5/knob_lock.h"
#include "support/test_world.h"

namespace sr::test {
namespace {

// Loads the real Room5 scene and turns its knobs by pressing them. The fixture loads, runs a
// frame, moves the camera to the lock and runs another, so each test starts with the lock in view.
// The tests then compare the angle held in a knob's script with the rotation of its object, and
// with the copies of the knob in the two wider views.
struct Room5Scene : TestWorld {
    Room5Scene() : TestWorld(game_assets()) {
        world.set_strict(true);
        loaded = world.load_scene("Room5");
        frames(1);
        obj("maincamera").set_local_position({40, 10, -10});  // the knob lock
        frames(1);
    }
    bool loaded = false;
    float angle(const std::string& knob) {
        auto* n = obj(knob).script<rooms::room5::Nob_rotate>();
        // The expected angles are 0 or negative multiples of 45, so 1 matches none of them.
        return n ? n->angle : 1;  // 1: no knob script, never a turn
    }
};

TEST(Room5Scene, LoadsWithEveryFieldOfTheRoomsScriptsSet) {
    Room5Scene room;
    ASSERT_TRUE(room.loaded);
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
}

TEST(Room5Scene, AKnobTurnsClockwiseInEightStepsAndItsPictureShowsItsAngle) {
    Room5Scene room;
    ASSERT_TRUE(room.loaded);
    GameObject& knob = room.obj("nob2");
    EXPECT_FLOAT_EQ(knob.world_rotation(), 0);
    for (int step = 1; step <= 8; ++step) {
        room.press("nob2");
        // The eighth press must wrap to 0, not reach -360; step 3, for example, gives -135.
        float expected = step == 8 ? 0.0f : -45.0f * step;
        EXPECT_FLOAT_EQ(room.angle("nob2"), expected) << "press " << step;
        EXPECT_FLOAT_EQ(knob.world_rotation(), expected) << "press " << step;
    }
    // the other knobs stay upright
    EXPECT_FLOAT_EQ(room.obj("nob1").world_rotation(), 0);
    EXPECT_FLOAT_EQ(room.angle("nob3"), 0);
}

TEST(Room5Scene, TheCupboardSeenFromAfarShowsEachKnobAsItStands) {
    Room5Scene room;
    ASSERT_TRUE(room.loaded);
    for (int step = 1; step <= 3; ++step) {
        room.press("nob3");
        room.frames(1);
        for (const char* view : {"cabinet", "main"}) {
            for (int k = 1; k <= 4; ++k) {
                std::string knob = "nob" + std::to_string(k);
                EXPECT_FLOAT_EQ(room.obj(std::string(view) + "_" + knob).world_rotation(),
                                room.obj(knob).world_rotation())
                    << view << " " << knob << " after press " << step;
            }
        }
    }
    // Three presses of -45 each. Without this fixed value the loop would also pass if no knob
    // turned at all.
    EXPECT_FLOAT_EQ(room.obj("cabinet_nob3").world_rotation(), -135);
}

}  // namespace
}  // namespace sr::test
