// The shipped Room 1 scene with the room's scripts: it loads complete, and
// the panel and the bar work together as the scripts need.
#include <gtest/gtest.h>

#include "rooms/room1_support.h"

namespace sr::test::room1 {
namespace {

struct Room1Scene : TestWorld {
    Room1Scene() : TestWorld(game_assets()) {
        world.set_strict(true);
        loaded = world.load_scene("Room1");
        frames(1);
    }
    bool loaded = false;
    frame::FlagManager& flags() { return frame::flags(world); }
    std::vector<int> held() {
        std::vector<int> out;
        for (int k = 0; k < frame::FlagManager::kCount; ++k)
            if (flags().get(k)) out.push_back(k);
        return out;
    }
};

TEST(Room1Scene, LoadsWithEveryFieldOfTheRoomsScriptsSet) {
    Room1Scene room;
    ASSERT_TRUE(room.loaded);
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
}

TEST(Room1Scene, TurningTheMemoOnThePanelAfterTakingThePenHoldsOnlyTheMemo) {
    Room1Scene room;
    ASSERT_TRUE(room.loaded);
    room.obj("memo2_1").set_active(true);  // both picked up
    room.obj("pen").set_active(true);
    room.press("memo2_1");
    room.press("zoom");
    ASSERT_TRUE(room.obj("memo2_1_b").shown());
    room.press("pen");  // the bar stays pressable under the panel
    room.press("memo2_1_b");
    EXPECT_EQ(room.held(), std::vector<int>{item::memo2_2});
    EXPECT_TRUE(room.obj("memo2_2_b").shown());
}

TEST(Room1Scene, RubbingTheMemoWithThePenFromTheBarTurnsIt) {
    Room1Scene room;
    ASSERT_TRUE(room.loaded);
    room.obj("memo1_1").set_active(true);
    room.obj("pen").set_active(true);
    room.press("memo1_1");
    room.press("zoom");
    room.press("pen");
    room.press("memo1_1_b");
    EXPECT_EQ(room.held(), std::vector<int>{item::memo1_2});
    EXPECT_TRUE(room.obj("memo1_2_b").shown());
    EXPECT_FALSE(room.obj("pen").image()->press_target());
}

}  // namespace
}  // namespace sr::test::room1
