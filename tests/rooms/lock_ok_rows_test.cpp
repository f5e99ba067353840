// Every lock's OK button in the shipped rooms opens once: set the lock as
// a player would (pressing its dials until they read the answer), press OK
// twice in one frame, and the opening (its sound, its camera step) happens
// once. The second check resumes in the frame that removed the button, and
// must not run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "frame/dials/dials.h"
#include "frame/navigation/navigation.h"
#include "support/test_world.h"

namespace sr::test {
namespace {

struct RoomLocks : TestWorld {
    explicit RoomLocks(const std::string& scene) : TestWorld(game_assets()) {
        loaded = world.load_scene(scene);
        frames(1);
    }
    bool loaded = false;

    GameObject& camera() { return world.main_camera()->object(); }
    // The camera on the view that holds `o`.
    void look_at(const GameObject& o) {
        if (o.layer()) return;
        Vec3 p = o.world_position(), at = camera().world_position(), local = camera().local_position();
        float x = frame::kViewStepX * std::round(p.x / frame::kViewStepX);
        float y = frame::kViewStepY * std::round(p.y / frame::kViewStepY);
        camera().set_local_position({local.x + x - at.x, local.y + y - at.y, local.z});
        frames(1);
    }
    // Presses `dial` (0.2 s apart) until `done` holds; false after a full turn and more.
    template <class Done>
    bool turn_until(GameObject& dial, Done done) {
        for (int i = 0; i < 40 && !done(); ++i) {
            look_at(dial);
            Vec2 p;
            if (!world.press_point(dial, p) || world.hit_test(p) != &dial) return false;
            world.press(p);
            wait(0.2);
        }
        return done();
    }
    // The pressable object of the dial whose value `pred` names.
    template <class T, class Pred>
    GameObject* dial_of(Pred pred) {
        GameObject* found = nullptr;
        world.for_each_object([&](GameObject& o) {
            if (T* t = o.script<T>(); t && !found && pred(*t)) found = &o;
        });
        return found;
    }
    int sounds(const std::string& clip) {
        int n = 0;
        for (const auto& e : kit.audio.events())
            if (e.clip == clip) ++n;
        return n;
    }

    // Sets every part of the lock to its answer through presses.
    ::testing::AssertionResult solve(frame::Lock_ok& ok) {
        const frame::LockRow& row = ok.row();
        for (size_t i = 0; i < row.answer.size(); ++i) {
            frame::Wheel* w = ok.wheels[i];
            if (!w) return ::testing::AssertionFailure() << "wheel " << i + 1 << " is unset";
            // A letter dial may be turned by a partner instead of itself.
            GameObject* dial = &w->object();
            if (!dial->hit_area() && !dial->image())
                dial = dial_of<frame::Panel_alp_za>([&](auto& t) { return t.Alp == w; });
            char want = row.answer[i];
            if (!dial || !turn_until(*dial, [&] { return w->reading() == want; }))
                return ::testing::AssertionFailure() << "wheel " << i + 1 << " never reads " << want;
        }
        const std::vector<GameObject*>& colours = ok.colours;
        for (size_t i = 0; i < row.colour_answer.size(); ++i) {
            GameObject* dial = dial_of<frame::Panel_color>([&](auto& t) { return t.color_panel == colours[i]; });
            char want = row.colour_answer[i];
            if (!dial || !turn_until(*dial, [&] { return frame::colour_letter(colours[i]->sprite()->colour()) == want; }))
                return ::testing::AssertionFailure() << "colour " << i + 1 << " never shows " << want;
        }
        for (GameObject* want : ok.needs) {
            GameObject* dial = dial_of<frame::Panel_figure>([&](auto& t) {
                return std::find(t.figures.begin(), t.figures.end(), want) != t.figures.end();
            });
            if (!dial || !turn_until(*dial, [&] { return want->shown(); }))
                return ::testing::AssertionFailure() << "figure " << want->name() << " never shows";
        }
        return ok.solved() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "set, yet not solved";
    }
};

struct Lock {
    std::string scene, ok;
};
void PrintTo(const Lock& l, std::ostream* os) { *os << l.scene << " " << l.ok; }

class LockOkRows : public ::testing::TestWithParam<Lock> {};

TEST_P(LockOkRows, TwoPressesOnTheSolvedOkButtonInOneFrameOpenTheLockOnce) {
    RoomLocks room(GetParam().scene);
    ASSERT_TRUE(room.loaded);
    GameObject& button = room.obj(GetParam().ok);
    auto* ok = button.script<frame::Lock_ok>();
    ASSERT_NE(ok, nullptr) << GetParam().ok << " carries no lock OK";
    ASSERT_TRUE(room.solve(*ok));

    room.look_at(button);
    Vec3 before = room.camera().world_position();
    int boxkeys = room.sounds(ok->boxkey.name);
    Vec2 p;
    ASSERT_TRUE(room.world.press_point(button, p));
    ASSERT_EQ(room.world.hit_test(p), &button);
    room.world.press(p);
    room.world.press(p);
    room.wait(1.5);

    EXPECT_EQ(room.sounds(ok->boxkey.name) - boxkeys, 1) << ok->boxkey.name << " plays once";
    Vec3 after = room.camera().world_position();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y - before.y, ok->row().camera_dy * frame::kViewStepY, 1e-4) << "the camera steps once";
    EXPECT_TRUE(button.destroyed());
    EXPECT_TRUE(room.kit.log.errors().empty()) << room.kit.log.errors().front();
}

// Every lock OK of every room; a new lock adds a line.
INSTANTIATE_TEST_SUITE_P(EveryRoom, LockOkRows,
                         ::testing::Values(Lock{"Room1", "alp_ok"}, Lock{"Room1", "figpanel_ok"},
                                           Lock{"Room1", "numpanel_ok"}, Lock{"Room2", "cabinet_color_ok"},
                                           Lock{"Room2", "shelf2_num_ok"}, Lock{"Room4", "cabinet1_color_ok"},
                                           Lock{"Room4", "cabinet2_num_ok"}, Lock{"Room4", "cabinet3_alp_ok"},
                                           Lock{"Room4", "cabinet4_button_ok"}, Lock{"Room5", "shelf1_panel_ok"}),
                         [](const auto& info) { return info.param.scene + "_" + info.param.ok; });

// The table above is every lock OK the rooms' scenes carry.
TEST(LockOkRows, TheTableHoldsEveryLockOkOfEveryRoom) {
    std::vector<std::string> found;
    for (int n = 1; n <= 6; ++n) {
        RoomLocks room("Room" + std::to_string(n));
        ASSERT_TRUE(room.loaded);
        room.world.for_each_object([&](GameObject& o) {
            if (o.script<frame::Lock_ok>()) found.push_back("Room" + std::to_string(n) + "_" + o.name());
        });
    }
    std::vector<std::string> listed;
    for (const Lock& l : {Lock{"Room1", "alp_ok"}, Lock{"Room1", "figpanel_ok"}, Lock{"Room1", "numpanel_ok"},
                          Lock{"Room2", "cabinet_color_ok"}, Lock{"Room2", "shelf2_num_ok"},
                          Lock{"Room4", "cabinet1_color_ok"}, Lock{"Room4", "cabinet2_num_ok"},
                          Lock{"Room4", "cabinet3_alp_ok"}, Lock{"Room4", "cabinet4_button_ok"},
                          Lock{"Room5", "shelf1_panel_ok"}})
        listed.push_back(l.scene + "_" + l.ok);
    std::sort(found.begin(), found.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(found, listed);
}

}  // namespace
}  // namespace sr::test
