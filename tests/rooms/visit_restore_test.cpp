// A room visit kept as it is played comes back whole in a new run: the
// presses replayed on the world's clock rebuild the same room. A log that
// cannot be trusted is refused and names why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/visit_log.h"
#include "rooms/room1_support.h"

namespace sr::test {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-visit-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string file() const { return (path / "visit.log").string(); }
};

// A run of the game: the world, and its log watching every press and frame.
struct GameRun : TestWorld {
    VisitLog visits;
    explicit GameRun(const std::string& file) : TestWorld(game_assets()), visits(file, kit.log) {}
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            visits.observe(world);
        }
    }
    void tap(const std::string& name) {
        Vec2 p;
        ASSERT_TRUE(world.press_point(obj(name), p)) << name;
        visits.press(world, p);
        world.press(p);
        step(1);
    }
};

TEST(VisitRestore, ARoomPlayedPartWayComesBackAsItWasInANewRun) {
    Folder dir;
    Vec3 camera;
    {
        GameRun live(dir.file());
        ASSERT_TRUE(live.world.load_scene("Room1"));
        live.step(30);
        for (const char* name : {"move_main_sofa", "get_memo2_1", "move_sofa_pict"}) live.tap(name);
        live.step(20);
        for (const char* name : {"move_pict_d", "move_pict_l", "move_pict_r", "move_pict_d", "move_pict_u"}) {
            live.tap(name);
            live.step(15);
        }
        live.step(60);
        ASSERT_TRUE(live.obj("memo2_1").shown());
        ASSERT_TRUE(live.obj("kinko").shown());
        camera = live.world.main_camera()->object().world_position();
    }  // killed: nothing tidies up

    GameRun back(dir.file());
    std::optional<Visit> v = back.visits.read();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->scene, "Room1");
    EXPECT_EQ(v->presses.size(), 8u);
    ASSERT_TRUE(back.visits.replay(back.world, *v));
    EXPECT_TRUE(back.obj("memo2_1").shown());    // the item in the bar
    EXPECT_TRUE(back.obj("sofa2_paperless").shown());
    EXPECT_TRUE(back.obj("kinko").shown());      // the picture puzzle open
    EXPECT_FALSE(back.obj("pict").shown());
    Vec3 now = back.world.main_camera()->object().world_position();
    EXPECT_FLOAT_EQ(now.x, camera.x);
    EXPECT_FLOAT_EQ(now.y, camera.y);
    // The replayed visit is kept again, so a second kill loses nothing.
    std::optional<Visit> again = back.visits.read();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->presses.size(), 8u);

    // Leaving the room ends the visit.
    ASSERT_TRUE(back.world.load_scene("RoomSelect"));
    back.step(1);
    EXPECT_FALSE(fs::exists(dir.file()));
    EXPECT_TRUE(back.kit.log.errors().empty()) << back.kit.log.errors().front();
}

TEST(VisitRestore, ARoomEnteredAnewStartsFromItsLayoutAndANewRunElsewhereForgetsTheVisit) {
    Folder dir;
    {
        GameRun live(dir.file());
        ASSERT_TRUE(live.world.load_scene("Room1"));
        live.step(2);
        live.tap("move_main_sofa");
        live.tap("get_memo2_1");
    }
    {
        GameRun other(dir.file());  // started on another scene: the visit is let go
        ASSERT_TRUE(other.world.load_scene("RoomSelect"));
        other.step(1);
        EXPECT_FALSE(fs::exists(dir.file()));
    }
    GameRun fresh(dir.file());
    ASSERT_TRUE(fresh.world.load_scene("Room1"));
    fresh.step(2);
    EXPECT_FALSE(fresh.obj("memo2_1").shown());
    std::optional<Visit> v = fresh.visits.read();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->presses.empty());
}

TEST(VisitRestore, ADamagedLogIsRefusedWithItsLineAndACutLastPressIsLeftOut) {
    struct Case {
        const char* text;
        const char* why;  // empty: read, with `presses` presses
        size_t presses = 0;
    };
    const Case cases[] = {
        {"sixrooms visit 1\nscene Room1\n0.5 100 200\n1.0 300 400\n", "", 2},
        {"sixrooms visit 1\nscene Room1\n0.5 100 200\n1.0 30", "", 1},  // killed while writing
        {"", "line 1: no room scene named"},
        {"sixrooms visit 1\n", "line 2: no room scene named"},
        {"sixrooms visit 9\nscene Room1\n", "line 1: not a visit log"},
        {"sixrooms visit 1\nscene Title\n", "line 2: no room scene named"},
        {"sixrooms visit 1\nscene ../../etc\n", "line 2: no room scene named"},
        {"sixrooms visit 1\nscene Room1\n0.5 100\n", "line 3: not a press (seconds, x, y)"},
        {"sixrooms visit 1\nscene Room1\n0.5 1e999 2\n", "line 3: not a press (seconds, x, y)"},
        {"sixrooms visit 1\nscene Room1\nnan 1 2\n", "line 3: not a press (seconds, x, y)"},
        {"sixrooms visit 1\nscene Room1\n2 1 1\n1 1 1\n", "line 4: a press out of time order"},
        {"sixrooms visit 1\nscene Room1\n1 -5 1\n", "line 3: a press outside the picture"},
        {"sixrooms visit 1\nscene Room1\n1 5 1 7\n", "line 3: not a press (seconds, x, y)"},
    };
    for (const Case& c : cases) {
        std::string why;
        std::optional<Visit> v = VisitLog::parse(c.text, &why);
        EXPECT_EQ(why, c.why) << c.text;
        if (!*c.why) {
            ASSERT_TRUE(v) << c.text;
            EXPECT_EQ(v->presses.size(), c.presses) << c.text;
        }
    }
    // More presses than a visit keeps, and a file past the size bound.
    std::string many = "sixrooms visit 1\nscene Room2\n";
    for (size_t i = 0; i <= VisitLog::kMaxPresses; ++i) many += "1 1 1\n";
    std::string why;
    EXPECT_FALSE(VisitLog::parse(many, &why));
    EXPECT_EQ(why, "line " + std::to_string(VisitLog::kMaxPresses + 3) + ": more presses than a visit keeps");

    Folder dir;
    headless::CollectingLog log;
    VisitLog visits(dir.file(), log);
    std::ofstream(dir.file()) << std::string(VisitLog::kMaxBytes + 10, '\n');
    EXPECT_FALSE(visits.read());
    std::ofstream(dir.file()) << "sixrooms visit 1\nscene Room1\nx y z\n";
    EXPECT_FALSE(visits.read());
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find("too long"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[1].find("line 3"), std::string::npos) << log.errors()[1];
    fs::remove(dir.file());
    EXPECT_FALSE(visits.read());  // no visit: nothing to say
    EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
}  // namespace sr::test
