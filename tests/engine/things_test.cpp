// A thing's pictures in every view follow the one a script switches.
#include <gtest/gtest.h>

#include "engine/engine_support.h"

namespace sr::enginetest {
namespace {

// A chest seen from the room (view 0,0) and close up (view 1,0), closed at load.
// The placeholder says the close-up cannot see it gone.
const char* kChest = R"(
objects:
  maincamera: { position: [0, 0, -10], camera: {} }
  room:
    children:
      chest_shut: { thing: chest, state: closed, sprite: { picture: dot.svg } }
      chest_open: { active: false, thing: chest, state: open, sprite: { picture: dot.svg } }
  close:
    position: [20, 0]
    children:
      near_shut: { thing: chest, state: closed, sprite: { picture: dot.svg, size: [4, 4] } }
      near_open: { active: false, thing: chest, state: open, sprite: { picture: dot.svg, size: [4, 4] } }
      near_gone: { active: false, thing: chest, state: gone }
  lamp: { thing: lamp, state: off, sprite: { picture: dot.svg } }
)";

std::string on(EngineWorld& w) {
    std::string s;
    for (const char* n : {"chest_shut", "chest_open", "near_shut", "near_open"})
        if (GameObject* o = w.world.find(n); o && o->active_self()) s += std::string(s.empty() ? "" : " ") + n;
    return s;
}

int current(EngineWorld& w, const std::string& thing) {
    for (auto& t : w.world.things())
        if (t.name == thing) return t.current;
    return -2;
}

TEST(Things, EveryViewFollowsThePictureAScriptSwitches) {
    EngineWorld w;
    w.files.scene("S", kChest);
    ASSERT_TRUE(w.world.load_scene("S")) << w.kit.log.errors().back();
    ASSERT_EQ(w.world.things().size(), 2u);  // the placeholder is no picture
    EXPECT_EQ(w.world.things()[0].pictures.size(), 4u);
    EXPECT_EQ(on(w), "chest_shut near_shut");

    w.obj("near_open").set_active(true);  // opened close up
    EXPECT_EQ(on(w), "chest_open near_open");
    w.obj("chest_open").set_active(true);  // already there: nothing changes
    EXPECT_EQ(on(w), "chest_open near_open");

    w.obj("chest_open").set_active(false);  // the current state switched off: no state
    EXPECT_EQ(on(w), "");
    EXPECT_EQ(current(w, "chest"), -1);
    w.obj("near_shut").set_active(false);  // not the current state: nothing follows
    EXPECT_EQ(on(w), "");
    w.obj("chest_shut").set_active(true);
    EXPECT_EQ(on(w), "chest_shut near_shut");
    EXPECT_TRUE(w.obj("lamp").active_self());  // another thing stays as it was

    // A hide then a show, as scripts write it, in one frame.
    w.obj("chest_shut").set_active(false);
    w.obj("chest_open").set_active(true);
    EXPECT_EQ(on(w), "chest_open near_open");
}

TEST(Things, DestroyingThePictureOfTheCurrentStateLeavesNone) {
    EngineWorld w;
    w.files.scene("S", kChest);
    ASSERT_TRUE(w.world.load_scene("S"));
    w.obj("near_shut").destroy();  // not the current state once opened below
    w.obj("chest_open").set_active(true);
    w.frames(1);
    EXPECT_EQ(on(w), "chest_open near_open");
    EXPECT_EQ(w.world.find("near_shut"), nullptr);

    w.obj("chest_open").destroy();
    EXPECT_EQ(on(w), "chest_open near_open");  // destroys land at the end of the step
    w.frames(1);
    EXPECT_EQ(on(w), "");
    EXPECT_EQ(current(w, "chest"), -1);
    w.obj("chest_shut").set_active(true);  // a live picture still takes it to its state
    EXPECT_FALSE(w.obj("near_open").active_self());

    // Destroying a group takes its pictures with it.
    w.obj("room").destroy();
    w.frames(1);
    EXPECT_EQ(current(w, "chest"), -1);
}

// A script that switches a picture of the same thing while it is being
// followed (its awake runs inside the following) neither recurses nor wins.
class Reopen : public Script {
public:
    GameObject* target = nullptr;
    SR_FIELDS(target)
    void awake() override { target->set_active(true); }
};

TEST(Things, FollowingDoesNotRecurseIntoScriptsThatSwitchTheSameThing) {
    static ScriptRegistry reg = [] {
        ScriptRegistry r;
        register_platform_scripts(r);
        r.shared().add<Reopen>();
        return r;
    }();
    Scratch files;
    headless::Kit kit;
    World world{kit.services(), reg, Assets{files.root()}};
    files.scene("S", R"(
objects:
  a: { thing: box, state: shut, sprite: { picture: dot.svg } }
  b: { active: false, thing: box, state: open, sprite: { picture: dot.svg }, scripts: { Reopen: { target: a } } }
)");
    ASSERT_TRUE(world.load_scene("S")) << kit.log.errors().back();
    world.find("b")->set_active(true);
    // b's awake switched a back on inside the following, which then put it off again.
    EXPECT_TRUE(world.find("b")->active_self());
    EXPECT_FALSE(world.find("a")->active_self());
    EXPECT_EQ(world.things()[0].current, 1);
}

TEST(Things, APictureKeptAcrossALoadNoLongerFollowsTheSceneItLeft) {
    EngineWorld w;
    w.files.scene("S", kChest);
    w.files.scene("T", "objects:\n  other: { thing: lamp, state: off, sprite: { picture: dot.svg } }\n");
    ASSERT_TRUE(w.world.load_scene("S"));
    GameObject& lamp = w.obj("lamp");
    w.world.keep_across_loads(lamp);
    ASSERT_TRUE(w.world.load_scene("T"));
    lamp.set_active(false);  // its thing went with S; T's lamp is another scene's
    EXPECT_TRUE(w.obj("other").active_self());
    EXPECT_EQ(w.world.things().size(), 1u);
}

TEST(Things, ViewCellsAreTheGridOfViewCentres) {
    EXPECT_EQ(view_cell({0, 0, 0}), (ViewCell{0, 0}));
    EXPECT_EQ(view_cell({8.8f, -4.9f, 0}), (ViewCell{0, 0}));
    EXPECT_EQ(view_cell({20, 10, 0}), (ViewCell{1, 1}));
    EXPECT_EQ(view_cell({-21, -14, 0}), (ViewCell{-1, -1}));
}

}  // namespace
}  // namespace sr::enginetest
