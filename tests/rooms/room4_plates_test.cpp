// The shipped Room 4 scene: what a scenario cannot see, the sliders' far
// knobs, stand on the small plates as the sliders stand on the lock's own.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sr::test {
namespace {

struct Room4Plates : TestWorld {
    Room4Plates() : TestWorld(game_assets()) {
        world.set_strict(true);
        loaded = world.load_scene("Room4");
        frames(1);
    }
    bool loaded = false;
    void look_at(float x, float y) {
        obj("maincamera").set_local_position({x, y, -10});
        frames(1);
    }
};

// Each far plate's knob: its slider, and the far plate's size against the close-up's.
struct FarKnob {
    const char* knob;
    const char* slider;
    float scale;
};
constexpr FarKnob kFarKnobs[] = {
    {"k1_lock4_knob1", "cabinet4_button1", 0.1846f},    {"k1_lock4_knob2", "cabinet4_button2", 0.1846f},
    {"k1_lock4_knob3", "cabinet4_button3", 0.1846f},    {"k1_lock4_knob4", "cabinet4_button4", 0.1846f},
    {"cab4open_lock4_knob1", "cabinet4_button1", 0.5231f}, {"cab4open_lock4_knob2", "cabinet4_button2", 0.5231f},
    {"cab4open_lock4_knob3", "cabinet4_button3", 0.5231f}, {"cab4open_lock4_knob4", "cabinet4_button4", 0.5231f},
};

TEST(Room4Plates, TheSlidersFarKnobsStandAsTheSlidersStandAndStayOnceTheLockOpens) {
    Room4Plates room;
    ASSERT_TRUE(room.loaded);
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
    float start[std::size(kFarKnobs)];
    for (size_t i = 0; i < std::size(kFarKnobs); ++i) start[i] = room.obj(kFarKnobs[i].knob).local_position().y;
    auto check = [&](const char* when) {
        for (size_t i = 0; i < std::size(kFarKnobs); ++i) {
            const FarKnob& k = kFarKnobs[i];
            float raised = room.obj(k.slider).local_position().y - -1.5f;
            EXPECT_NEAR(room.obj(k.knob).local_position().y, start[i] + raised * k.scale, 1e-4f) << k.knob << " " << when;
        }
    };
    room.look_at(20, -10);
    // The answer, levels 3, 4, 1, 2, with slider 1 taken over the top and back.
    for (int p = 0; p < 4; ++p) room.press("cabinet4_button1");
    check("slider 1 over the top and down one");
    for (int p = 0; p < 3; ++p) room.press("cabinet4_button2");
    room.press("cabinet4_button4");
    check("set");
    EXPECT_FLOAT_EQ(room.obj("cabinet4_button2").local_position().y, 1.5f);
    room.press("cabinet4_button_ok");
    room.frames(30);
    EXPECT_TRUE(room.obj("k1_cabinet4_open").active_self());
    check("the lock open");
}

}  // namespace
}  // namespace sr::test
