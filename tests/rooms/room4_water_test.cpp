// The shipped Room 4 scene: what a scenario cannot see of the running water,
// the effects channel's loop switch, and the freezer's chime beside it.
#include <gtest/gtest.h>

#include "frame/flags/flags.h"
#include "rooms/room4/common.h"
#include "support/test_world.h"

namespace sr::test {
namespace {

namespace item = sr::rooms::room4::item;

// Loads the shipped kitchen scene and checks the effects channel while water runs and while the
// freezer works. The helpers bring the scene to the needed state: they put an item in hand, move
// the camera to an object's view and fit the valve. Water and chime share one channel, so the
// tests read both its current state and its list of events.
struct Room4Scene : TestWorld {
    Room4Scene() : TestWorld(game_assets()) {
        world.set_strict(true);
        loaded = world.load_scene("Room4");
        frames(1);
    }
    bool loaded = false;

    void hold(int index) {
        frame::flags(world).ResetFlags();
        frame::flags(world).set(index, true);
    }
    // Views lie 20 apart across and 10 apart up and down, and the nearest one is chosen: an object
    // at (27, -6) gives the view at (20, -10).
    void look_at(const std::string& name) {
        Vec3 at = obj(name).world_position();
        obj("maincamera").set_local_position({20.0f * std::round(at.x / 20), 10.0f * std::round(at.y / 10), -10});
        frames(1);
    }
    const headless::RecordingAudio::State& effects() { return kit.audio.state(Channel::Effects); }
    // Cabinet 3 open (drawn open in the kitchen, as its OK button leaves it)
    // and the valve in, as the driver and the valve leave them.
    void fit_valve() {
        obj("k2_cabinet3_open").set_active(true);
        look_at("use_driver");
        hold(item::driver);
        press("use_driver");
        hold(item::valve);
        press("use_valve");
    }
};

TEST(Room4Scene, LoadsWithEveryFieldOfTheRoomsScriptsSet) {
    Room4Scene room;
    ASSERT_TRUE(room.loaded);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
}

TEST(Room4Scene, TheRunningWaterLoopsUntilTheTapOrTheWayOutStopsIt) {
    Room4Scene room;
    ASSERT_TRUE(room.loaded);
    room.fit_valve();
    room.look_at("sink_water");

    room.press("sink_water");
    EXPECT_EQ(room.effects().clip, "water");
    EXPECT_TRUE(room.effects().loop);
    room.press("sink_water");
    EXPECT_EQ(room.effects().clip, "valve");
    EXPECT_FALSE(room.effects().loop);

    room.press("sink_water");
    // Proves the loop is on again; otherwise the check for false below would show nothing.
    ASSERT_TRUE(room.effects().loop);
    room.press("sink_water_off");
    EXPECT_EQ(room.effects().clip, "");
    EXPECT_FALSE(room.effects().loop);
    EXPECT_FALSE(room.obj("kitchen_water").shown());
}

TEST(Room4Scene, TheFreezerChimesWhenReadyButNeverOverRunningWater) {
    for (bool water : {false, true}) {
        Room4Scene room;
        ASSERT_TRUE(room.loaded);
        room.fit_valve();
        room.look_at("use_box3");
        room.hold(item::box3open);
        room.press("use_box3");
        if (water) {
            room.look_at("sink_water");
            room.press("sink_water");
        }
        // Drops the sounds of the preparation, so only those made during the wait are searched.
        room.kit.audio.clear_events();
        room.wait(10.2);
        // Without this, a missing chime over the water could simply mean that the freezer had not
        // finished.
        ASSERT_TRUE(room.obj("get_box4").shown());
        bool chimed = false;
        for (auto& e : room.kit.audio.events()) chimed |= e.clip == "chime";
        EXPECT_EQ(chimed, !water) << (water ? "over running water" : "in a quiet kitchen");
        if (water) {
            EXPECT_EQ(room.effects().clip, "water") << "the water keeps running";
        }
    }
}

}  // namespace
}  // namespace sr::test
