// Scene flow over the small fixture scenes of tests/fixtures/frame_b.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "frame/flags/flags.h"
#include "frame/scenes/exit.h"
#include "frame/scenes/flow.h"
#include "frame/sound/sound.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

using test::TestWorld;

// These tests follow the player's way between title, select screen, openings and rooms. Game puts
// progress keys into the store, loads a scene and runs one frame; a press or a direct exit call
// then starts a fade, and the world loads the target scene halfway through it. What the select
// screen shows is read back as strings of room numbers, which ties the stored keys to what the
// player sees. Saves and loads are compared with a count taken beforehand, because the setup
// already causes some of each.
std::string assets() { return test::fixtures() + "/frame_b"; }

// Loads `scene` in a fresh run whose store already holds `keys`, saved.
struct Game : TestWorld {
    // The keys are stored before the scene loads, so the select screen starts with them. Saving
    // them makes them part of saved() too and counts as one save.
    explicit Game(const std::string& scene, const std::map<std::string, int>& keys = {}) : TestWorld(assets()) {
        for (auto& [k, v] : keys) kit.store.set(k, v);
        kit.store.save();
        EXPECT_TRUE(world.load_scene(scene)) << (kit.log.errors().empty() ? "" : kit.log.errors().front());
        frames(1);
    }
    // Every room whose start button shows on the select screen.
    std::string open_rooms() {
        std::string open;
        // The result is a string of digits in rising order: "126" means that rooms 1, 2 and 6 can
        // be started.
        for (int n = 1; n <= 6; ++n)
            if (obj("start_main" + std::to_string(n)).shown()) open += std::to_string(n);
        return open;
    }
    std::string locked_rooms() {
        std::string locked;
        // The count starts at 2 because room 1 is open without a key and has no lock to look for.
        for (int n = 2; n <= 6; ++n)
            if (obj("lock" + std::to_string(n)).shown()) locked += std::to_string(n);
        return locked;
    }
    // The limit of 600 frames, ten seconds, turns a fade that never ends into a failure instead of
    // a hang. The ASSERT only leaves this helper; the calling test runs on after it.
    void finish_fade() {
        for (int i = 0; i < 600 && world.fade().active; ++i) frames(1);
        ASSERT_FALSE(world.fade().active);
    }
};

// A store whose disk is full.
class FailingStore : public headless::MemoryStore {
public:
    // Only a reference is kept, so the log has to outlive the store.
    explicit FailingStore(Log& log) : log_(log) {}
    // Setting and reading keys still work as in MemoryStore; only the writing fails, and it is
    // reported once per call.
    bool save() override {
        log_.error("store: cannot write the progress file");
        return false;
    }

private:
    Log& log_;
};

TEST(ExitHandOver, WritesAndSavesTheKeyClearsTheHandAndFadesToSelectOverTwoSeconds) {
    Game run("Room1");
    flags(run.world).set(4, true);
    int saves = run.kit.store.saves();

    exit_to_select(run.world, "main2");

    EXPECT_FALSE(flags(run.world).get(4));
    // saved() holds what the last save wrote, so this fails if the key was set but not saved.
    EXPECT_EQ(run.kit.store.saved().at("main2"), 1);
    EXPECT_EQ(run.kit.store.saves(), saves + 1);
    EXPECT_TRUE(run.world.fade().active);
    EXPECT_EQ(run.world.fade().target, "RoomSelect");
    EXPECT_DOUBLE_EQ(run.world.fade().seconds, 2.0);
    run.finish_fade();
    EXPECT_EQ(run.world.scene_name(), "RoomSelect");
    EXPECT_EQ(run.open_rooms(), "12");
}

TEST(ExitHandOver, LastRoomWritesNoKeyAndStillReturnsToSelect) {
    Game run("Room5", {{"main5", 1}});
    int saves = run.kit.store.saves();
    // A null key stands for a room that unlocks nothing: no key is set and no save is made, so
    // main5 from the setup remains the only entry.
    exit_to_select(run.world, nullptr);
    EXPECT_EQ(run.kit.store.saves(), saves);
    EXPECT_EQ(run.kit.store.saved().size(), 1u);
    run.finish_fade();
    EXPECT_EQ(run.world.scene_name(), "RoomSelect");
}

TEST(ExitHandOver, FailedSaveIsLoggedAndTheGameGoesOn) {
    headless::Kit kit;
    FailingStore store(kit.log);
    ScriptRegistry registry = game_registry();
    // The world is put together by hand because the failing store has to replace the kit's own one
    // in the services.
    World world(Services{kit.audio, store, kit.device, kit.banner, kit.log}, registry, Assets{assets()});
    ASSERT_TRUE(world.load_scene("Room2"));

    exit_to_select(world, "main6");
    // 300 steps are five seconds, enough for the fade of two seconds out and two back in.
    for (int i = 0; i < 300; ++i) world.step(1.0 / 60);

    EXPECT_EQ(world.scene_name(), "RoomSelect");
    EXPECT_EQ(kit.log.errors().size(), 1u);
    // The unlock holds for this run even though it could not be written.
    EXPECT_TRUE(world.find("start_main6")->shown());
}

TEST(Unlock, ShowsExactlyTheRoomsWhoseKeyReadsOne) {
    struct Case {
        std::map<std::string, int> keys;
        // Together the two strings name each of the rooms 1 to 6 once, since a room shows either
        // its start button or its lock.
        std::string open, locked;
    } cases[] = {
        {{}, "1", "23456"},
        {{{"main6", 1}}, "16", "2345"},  // Room 6 opens, Room 3 stays locked
        {{{"main2", 2}}, "1", "23456"},  // only the value 1 unlocks
        {{{"main2", 1}, {"main6", 1}, {"main3", 1}}, "1236", "45"},
        {{{"main2", 1}, {"main3", 1}, {"main4", 1}, {"main5", 1}, {"main6", 1}}, "123456", ""},
    };
    for (const Case& c : cases) {
        Game run("RoomSelect", c.keys);
        EXPECT_EQ(run.open_rooms(), c.open);
        EXPECT_EQ(run.locked_rooms(), c.locked);
    }
}

TEST(SceneButtons, DoublePressGivesOneFadeAndOneLoad) {
    struct Case {
        const char* scene;
        const char* button;
        const char* target;
        double seconds;
    } cases[] = {
        {"RoomSelect", "start_main1", "Room1", 0.5},  // Start_game, a world hotspot
        {"Title", "start", "RoomSelect", 0.5},        // RoomSelect
        {"RoomSelect", "back", "Title", 0.5},         // Return_title
        {"Room1OP", "go", "Room1", 2.0},              // Start_game1
        {"Room1", "opening", "Room1OP", 2.0},         // Return_title1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Game run(c.scene);
        // Loading the first scene has already been counted, so the test compares against this
        // number.
        int loads = run.world.loads();
        Vec2 at;
        ASSERT_TRUE(run.world.press_point(run.obj(c.button), at));
        run.world.press(at);
        run.world.press(at);  // two taps in one frame
        run.frames(1);
        run.world.press(at);  // and one more a frame later
        run.frames(1);
        // Two frames have passed since the first tap, so t is 2/60. Had the tap between them begun
        // the fade anew, it would read 1/60.
        EXPECT_NEAR(run.world.fade().t, 2.0 / 60, 1e-9) << "the fade restarted";
        EXPECT_EQ(run.world.fade().target, c.target);
        EXPECT_DOUBLE_EQ(run.world.fade().seconds, c.seconds);
        run.finish_fade();
        EXPECT_EQ(run.world.loads(), loads + 1);
        EXPECT_EQ(run.world.scene_name(), c.target);
    }
}

TEST(StartGame, FadeCoversTheScreenAtHalfASecondLoadsThenAndClearsHalfASecondLater) {
    Game run("RoomSelect");
    run.press("start_main1");  // the press frame is the fade's first
    run.frames(28);            // 29/60 s
    EXPECT_EQ(run.world.scene_name(), "RoomSelect");
    EXPECT_GT(run.world.fade().opacity, 0.95f);
    // That makes 31 frames, or about 0.517 s. The scene has changed, and the screen is still
    // almost fully covered.
    run.frames(2);  // just past 0.5 s
    EXPECT_EQ(run.world.scene_name(), "Room1");
    EXPECT_GT(run.world.fade().opacity, 0.95f);
    // Now 59 frames, about 0.983 s: the fade still has a moment to run. Three more make 62, past
    // the full second of 0.5 s out and 0.5 s in.
    run.frames(28);
    EXPECT_TRUE(run.world.fade().active);
    run.frames(3);
    EXPECT_FALSE(run.world.fade().active);
    EXPECT_EQ(run.world.fade().opacity, 0.0f);
}

TEST(ReturnTitle, SilencesBothChannelsAndPutsTheItemBackAtThePress) {
    Game run("Room3");
    flags(run.world).set(2, true);
    // Looping is switched on so that the press has to undo it as well as stop the clip.
    Soundmanager::instance(run.world)->LoopSE(true);
    play_se(run.world, Clip{"click"});
    play_bgm(run.world, Clip{"click"});

    run.press("back");

    EXPECT_EQ(run.world.scene_name(), "Room3");  // still fading out
    EXPECT_FALSE(flags(run.world).get(2));
    EXPECT_EQ(std::as_const(run.kit.audio).state(Channel::Effects).clip, "");
    EXPECT_FALSE(std::as_const(run.kit.audio).state(Channel::Effects).loop);
    EXPECT_EQ(std::as_const(run.kit.audio).state(Channel::Music).clip, "");
    run.finish_fade();
    EXPECT_EQ(run.world.scene_name(), "Title");
}

TEST(ReturnTitle1, PutsTheItemBack) {
    Game run("Room1");
    flags(run.world).set(7, true);
    run.press("opening");
    EXPECT_FALSE(flags(run.world).get(7));
}

TEST(ResetData, ErasesAtOnceAndReloadsSelectWithoutFadeAfterAFifthOfASecond) {
    Game run("RoomSelect", {{"main2", 1}, {"main6", 1}});
    ASSERT_EQ(run.open_rooms(), "126");
    int loads = run.world.loads();

    run.press("erase");
    EXPECT_EQ(run.kit.store.get("main2"), 0);
    // The erase reaches the saved copy at the press itself, before the wait and the reload.
    EXPECT_TRUE(run.kit.store.saved().empty());
    // Half of the 0.2 s wait: the keys are gone, but the scene has not been loaded again yet.
    run.wait(0.1);
    EXPECT_EQ(run.world.loads(), loads);
    run.wait(0.1);
    EXPECT_EQ(run.world.loads(), loads + 1);
    EXPECT_FALSE(run.world.fade().active);
    EXPECT_EQ(run.open_rooms(), "1");

    // The next run of the program finds nothing saved.
    Game next("RoomSelect", run.kit.store.saved());
    // This second game starts from what the first left saved, which is nothing, so just room 1 is
    // open.
    EXPECT_EQ(next.open_rooms(), "1");
    EXPECT_EQ(next.locked_rooms(), "23456");
}

TEST(ResetData, SecondPressWithinTheWaitOnlyRepeatsTheErase) {
    Game run("RoomSelect", {{"main2", 1}});
    int loads = run.world.loads();
    run.press("erase");
    // Three frames are 0.05 s, well inside the 0.2 s wait of the first press.
    run.frames(3);
    run.press("erase");
    run.wait(0.5);
    EXPECT_EQ(run.world.scene_name(), "RoomSelect");
    // One reload or two are both accepted; what matters is that the screen ends up reset and no
    // error is logged.
    EXPECT_LE(run.world.loads(), loads + 2);
    EXPECT_EQ(run.open_rooms(), "1");
    EXPECT_TRUE(run.kit.log.errors().empty());
}

TEST(Quit, EndsTheProgram) {
    Game run("RoomSelect");
    run.press("quit");
    // The headless device only records the request, so the test program itself keeps running.
    EXPECT_TRUE(run.kit.device.quit_requested());
}

TEST(DontDestroy, KeepsItsObjectAcrossLoads) {
    Game run("Room4");
    GameObject& note = run.world.create_object("note");
    GameObject& keeper = run.world.create_object("keeper");
    // The object to keep is the one in obje, not the one carrying the script: note survives the
    // load and keeper does not.
    run.add<Dont_destroy>(keeper, "Dont_destroy", [&](Dont_destroy& d) { d.obje = &note; });
    ASSERT_TRUE(run.world.load_scene("Room2"));
    // Comparing addresses proves that it is the same object and not a new one of that name.
    EXPECT_EQ(run.world.find("note"), &note);
    EXPECT_TRUE(note.shown());
    EXPECT_EQ(run.world.find("keeper"), nullptr);
}

}  // namespace
}  // namespace sr::frame

namespace sr::frame {
namespace {

TEST(StartGame, ACardWhoseSceneCannotBeReadLeavesThePlayerOnTheSelectScreenAbleToGoOn) {
    TestWorld g(test::game_assets());
    // Room 2's card can only be pressed once its key is set, and the key has to be there before
    // the select screen loads.
    g.kit.store.set("main2", 1);
    ASSERT_TRUE(g.world.load_scene("RoomSelect"));
    g.frames(1);
    // Room 2's card, pointed at a room that never exists.
    auto point_at_nowhere = [&] { g.obj("start_main2").script<Start_game>()->roomnumber = 99; };
    point_at_nowhere();
    g.press("start_main2");
    EXPECT_TRUE(g.obj("glow2").shown());  // the card lights up at the press
    // 1.2 s covers both halves of the one-second fade, so the failed load and the return to a
    // clear screen are over.
    g.wait(1.2);
    EXPECT_FALSE(g.world.fade().active);
    EXPECT_EQ(g.world.scene_name(), "RoomSelect");
    ASSERT_EQ(g.kit.log.errors().size(), 1u);
    EXPECT_NE(g.kit.log.errors()[0].find("Room99"), std::string::npos) << g.kit.log.errors()[0];
    // The card is lit no more and takes the next press, which fades again.
    EXPECT_FALSE(g.obj("glow2").shown());
    Vec2 p;
    ASSERT_TRUE(g.world.press_point(g.obj("start_main2"), p));
    // The card itself must be what a press at this point hits, so nothing left over from the fade
    // may lie on top of it.
    EXPECT_EQ(g.world.hit_test(p), &g.obj("start_main2"));
    // The card is looked up afresh and pointed away again, so this press does not depend on the
    // number set before the first failure.
    point_at_nowhere();
    g.press("start_main2");
    EXPECT_TRUE(g.world.fade().active);
    g.wait(1.2);
    EXPECT_EQ(g.world.scene_name(), "RoomSelect");
    // Each failed attempt adds one error of its own.
    EXPECT_EQ(g.kit.log.errors().size(), 2u);
}

}  // namespace
}  // namespace sr::frame
