// The scene engine: destroy semantics, sequences, the main loop order, presses.
#include <gtest/gtest.h>

#include "engine/engine_support.h"

namespace sr::enginetest {
namespace {

// Drives the scene engine from outside: a test registers scene text under a name, loads it into
// its own EngineWorld, steps it by frames and checks the world or the journal. The journal is a
// shared list of strings that Probe and Stepper scripts add to as they are called, so its order is
// the order of the calls. A frame stands for 1/60 s, which makes 0.1 s six frames. The scene below
// serves hit, press and idle-frame tests alike, so moving one object in it shifts the points
// several of them expect.
const char* kTwoSpots = R"(
objects:
  maincamera: { position: [0, 0, -10], camera: {} }
  low:  { position: [0, 0], sprite: { picture: dot.svg, size: [4, 4], order: 0 }, box: { size: [4, 4] }, scripts: { Probe: {} } }
  high: { position: [1, 0], sprite: { picture: dot.svg, size: [2, 2], order: 5 }, box: { size: [2, 2] }, scripts: { Probe: {} } }
  later: { position: [-1, 0], sprite: { picture: dot.svg, size: [2, 2] }, box: { size: [2, 2] }, scripts: { Probe: {} } }
  hidden: { active: false, position: [-1, 1], box: { size: [1, 1] }, scripts: { Probe: {} } }
  far:  { position: [20, 0], box: { size: [2, 2] }, scripts: { Probe: {} } }
  ui:
    canvas: { order: 1 }
    children:
      back:  { position: [300, 300], image: { size: [200, 200] }, scripts: { Probe: {} } }
      front: { position: [330, 300], image: { size: [100, 100] }, scripts: { Probe: {} } }
      glass: { position: [330, 300], image: { size: [100, 100], press: false } }
  ui_top:
    canvas: { order: 2 }
    children:
      corner: { position: [1700, 150], image: { size: [100, 100] }, scripts: { Probe: {} } }
)";

// Turns a null hit into the word "nothing", so that a miss can stand in the same comparisons and
// tables as a name.
std::string hit_name(EngineWorld& w, Vec2 screen) {
    GameObject* o = w.world.hit_test(screen);
    return o ? o->name() : "nothing";
}

// Goes through the view map of the moment, so the scene, its camera and the screen size have to be
// in place before a point is worked out.
Vec2 world_px(EngineWorld& w, float x, float y) { return w.world.view_map().from_world({x, y}); }

TEST(HitTest, LayersFirstThenHighestDrawingOrderThenLaterInTree) {
    EngineWorld w;
    w.files.scene("S", kTwoSpots);
    ASSERT_TRUE(w.world.load_scene("S"));

    // The layer's later sibling lies on top; an image without press target lets presses through.
    EXPECT_EQ(hit_name(w, {330, 300}), "front");
    // Pictures are centred on their position: back covers x 200 to 400 and front 280 to 380, so x
    // 230 lies on back alone.
    EXPECT_EQ(hit_name(w, {230, 300}), "back");
    EXPECT_EQ(hit_name(w, {1700, 150}), "corner");

    // The world: sprite order beats tree order; among equals the later object wins.
    EXPECT_EQ(hit_name(w, world_px(w, 1.5f, -0.5f)), "high");
    // Both later (x -2 to 0) and low (x -2 to 2) cover this point. The scene gives later no order,
    // and it still wins by its place in the tree, so a missing order must rank level with low's 0.
    EXPECT_EQ(hit_name(w, world_px(w, -1.5f, -0.5f)), "later");
    // The box of high ends at y -1 and that of low at y -2, so at y -1.9 the lower order is the
    // one left to take the press.
    EXPECT_EQ(hit_name(w, world_px(w, 1.8f, -1.9f)), "low");
    // Hidden objects and objects off the view take nothing.
    EXPECT_EQ(hit_name(w, world_px(w, -1.0f, 1.2f)), "low");
    EXPECT_EQ(hit_name(w, world_px(w, 7.0f, -3.0f)), "nothing");
}

// A viewport smaller than the screen leaves bars, and a press on a bar must not be carried over to
// the nearest object.
TEST(HitTest, PressesOutsideTheViewportReachNothing) {
    EngineWorld w;
    w.files.scene("S", kTwoSpots);
    ASSERT_TRUE(w.world.load_scene("S"));
    w.kit.device.set_screen(2048, 1536);
    // On 1536 rows the viewport runs from 0.125 * 1536 = 192 to 0.875 * 1536 = 1344, so rows 100
    // and 1500 both fall outside it.
    w.obj("maincamera").camera()->set_viewport({0, 0.125f, 1, 0.75f});
    EXPECT_EQ(hit_name(w, {1024, 100}), "nothing");  // the top bar
    EXPECT_EQ(hit_name(w, {1024, 1500}), "nothing");  // the bottom bar
    // The position in the scene is in reference pixels, so it has to be mapped through the
    // narrowed viewport before it can be used as a screen point.
    EXPECT_EQ(hit_name(w, w.world.view_map().from_reference({230, 300})), "back");
}

// Three rules meet here: an object's own area comes first, then the margin around a small hotspot,
// where the nearest centre wins, and a plain backdrop gives way to such a margin. The 120 px are a
// full width, so the margin reaches 60 px to each side of the centre: 50 px below left still hits
// it, 70 px below does not.
TEST(HitTest, APressNearASmallHotspotReachesItUnlessItHitsAnotherHotspot) {
    EngineWorld w;
    w.files.scene("S", R"(
objects:
  maincamera: { position: [0, 0, -10], camera: {} }
  pencil: { position: [0, 0], box: { size: [1.2, 0.2] }, scripts: { Probe: {} } }
  gem:    { position: [1, 0], circle: { radius: 0.1 }, scripts: { Probe: {} } }
  chest:  { position: [0, -1], box: { size: [3, 1] }, scripts: { Probe: {} } }
  shade:  { position: [-5, 0], box: { size: [3, 3] } }
  knob:   { position: [-5, 0], sprite: { order: 1 }, box: { size: [0.2, 0.2] }, scripts: { Probe: {} } }
  ui:
    canvas: { order: 1 }
    children:
      bar:    { position: [960, 1000], image: { size: [1920, 160] } }
      button: { position: [1800, 1000], image: { size: [90, 90] }, scripts: { Probe: {} } }
      left:  { position: [300, 300], image: { size: [30, 30] }, scripts: { Probe: {} } }
      right: { position: [360, 300], image: { size: [30, 30] }, scripts: { Probe: {} } }
      glass: { position: [700, 700], image: { size: [40, 40], press: false } }
      off:   { position: [700, 300], image: { size: [40, 40] }, scripts: { Probe: {} } }
)");
    ASSERT_TRUE(w.world.load_scene("S"));
    // The object keeps its script and stays shown, so the switched-off press target is what makes
    // the point 40 px below its centre miss.
    w.obj("off").image()->set_press_target(false);
    // Screen points depend on the view map, so the table is filled after the load. At x 325 left
    // is 25 px away and right 35; at x 336 it is 36 against 24, which turns the result round.
    auto ref = [&](float x, float y) { return w.world.view_map().from_reference({x, y}); };
    struct Case {
        Vec2 at;
        const char* hit;
    } cases[] = {
        {ref(300, 300), "left"},                 // on it
        {ref(300, 350), "left"},                 // 50 px below a 30 px icon: within the finger's 120
        {ref(300, 370), "nothing"},              // past it
        {ref(325, 300), "left"},                 // between the two: the nearer centre
        {ref(336, 300), "right"},
        {ref(700, 340), "nothing"},              // a switched-off target has no margin
        {ref(700, 740), "nothing"},              // nor a picture that takes no presses
        {world_px(w, 0, 0.45f), "pencil"},       // above the thin pencil
        {world_px(w, 0, -0.52f), "chest"},       // the chest's own area beats the pencil's margin
        {world_px(w, 1, 0.4f), "gem"},
        {world_px(w, 0.55f, 0.05f), "pencil"},   // on the pencil's end, though the gem's centre is nearer
        {world_px(w, 0.7f, 0.05f), "gem"},       // past it, in the gem's margin
        // a backdrop that answers nothing yields to a margin, and keeps the rest
        {ref(1800, 1055), "button"},
        {ref(1600, 1000), "bar"},
        {world_px(w, -5, 0.5f), "knob"},
        {world_px(w, -5, 1.2f), "shade"},
    };
    // The button's picture ends at y 1045, so y 1055 is on the bar but within 60 px of the
    // button's centre. The bar has no script and yields there; at x 1600, 200 px from the button,
    // it keeps the press.
    for (const Case& c : cases) EXPECT_EQ(hit_name(w, c.at), c.hit) << c.at.x << "," << c.at.y;
}

// A press is queued by press() and handed out in the next step, to each script on the object. The
// two Probes on one object show that delivery does not stop at the first.
TEST(Presses, EveryScriptOnTheHitObjectGetsThePressInTheFrameThatDeliversIt) {
    EngineWorld w;
    w.files.scene("S", R"(
objects:
  maincamera: { position: [0, 0, -10], camera: {} }
  spot: { box: { size: [2, 2] }, scripts: [ { Probe: {} }, { Probe: {} } ] }
)");
    ASSERT_TRUE(w.world.load_scene("S"));
    // The first frame gets awake and start over with, so that after the clear the journal can hold
    // nothing but presses.
    w.frames(1);
    journal().clear();
    Vec2 p;
    // The point is asked of the world rather than written down, and the call can fail, hence the
    // assertion before p is used.
    ASSERT_TRUE(w.world.press_point(w.obj("spot"), p));
    w.world.press(p);
    EXPECT_TRUE(journal().empty());  // queued until the next frame
    w.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"press spot", "press spot"}));
}

// Switching off the hit area or the press target leaves the object in the scene, and the press
// then falls to what lies beneath: low under high, back under front.
TEST(Presses, ASwitchedOffHitAreaOrPressTargetTakesNothing) {
    EngineWorld w;
    w.files.scene("S", kTwoSpots);
    ASSERT_TRUE(w.world.load_scene("S"));
    w.obj("high").hit_area()->set_enabled(false);
    EXPECT_EQ(hit_name(w, world_px(w, 1.5f, -0.5f)), "low");
    w.obj("front").image()->set_press_target(false);
    EXPECT_EQ(hit_name(w, {330, 300}), "back");
}

// Awake runs inside load_scene for objects that are shown, start waits for the first frame. An
// object that loads hidden gets neither until it is activated, then awake at once and start in the
// next frame. The object c has no script and so leaves no entry, but its child d is still reached.
TEST(Lifecycle, AwakeOnLoadInTreeOrderStartBeforeTheFirstUpdateAndHiddenObjectsWait) {
    EngineWorld w;
    w.files.scene("S", R"(
objects:
  a: { scripts: { Probe: {} } }
  b: { active: false, scripts: { Probe: {} } }
  c: { children: { d: { scripts: { Probe: {} } } } }
)");
    ASSERT_TRUE(w.world.load_scene("S"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake a", "awake d"}));
    w.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake a", "awake d", "start a", "start d"}));
    journal().clear();
    w.obj("b").set_active(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake b"}));  // at once, when first shown
    w.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake b", "start b"}));
}

// A destroy is only a request until the step ends, and it takes the children along. Afterwards the
// object is neither found by name nor hit, and set_active(true) does not bring it back.
TEST(Destroy, TakesEffectAtTheEndOfTheStepAndCannotBeUndone) {
    EngineWorld w;
    w.files.scene("S", R"(
objects:
  maincamera: { position: [0, 0, -10], camera: {} }
  box: { box: { size: [2, 2] }, scripts: { Probe: {} }, children: { inner: {} } }
)");
    ASSERT_TRUE(w.world.load_scene("S"));
    GameObject& box = w.obj("box");
    GameObject& inner = w.obj("inner");
    box.destroy();
    EXPECT_TRUE(box.shown());  // still there until the step ends
    w.frames(1);
    // Both references are read after the step that destroyed their objects, so the engine has to
    // keep destroyed objects in memory at least this long.
    EXPECT_TRUE(box.destroyed());
    EXPECT_TRUE(inner.destroyed());
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(w.world.find("box"), nullptr);
    box.set_active(true);
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(w.world.hit_test(world_px(w, 0, 0)), nullptr);
}

// Running a sequence takes its first step on the spot; each later step comes once its wait is
// over. Sequences due in the same frame go in the order they were started, so a comes before b.
TEST(Sequences, StartEagerlyResumeInStartOrderAndEndOnTime) {
    EngineWorld w;
    GameObject& o = w.world.create_object("o");
    auto s = std::make_unique<Stepper>();
    // The reference is taken before the move, because s is empty once the object owns the script.
    Stepper& st = *s;
    o.add_script(std::move(s));
    st.run(st.steps("a", 0.1, 3));
    st.run(st.steps("b", 0.1, 2));
    EXPECT_EQ(journal(), (std::vector<std::string>{"a 0", "b 0"}));  // eager first steps
    w.frames(5);
    EXPECT_EQ(journal().size(), 2u);
    w.frames(1);  // 0.1 s after the start: both wake, in start order
    EXPECT_EQ(journal(), (std::vector<std::string>{"a 0", "b 0", "a 1", "b 1"}));
    // Twelve frames make 0.2 s, the time of the third and last step of a. The count is already 0
    // in that frame, so a sequence does not wait once more after its last step.
    w.frames(6);
    EXPECT_EQ(journal().back(), "a 2");
    EXPECT_EQ(w.world.sequence_count(), 0u);
}

// Each way of ending the owner must also end the sequence waiting on it. The checks expect "a 0"
// alone in each round, so the journal has to start empty with each new EngineWorld.
TEST(Sequences, DieWithTheirScriptTheirObjectOrTheirScene) {
    struct Case {
        const char* what;
        std::function<void(EngineWorld&, GameObject&, Stepper&)> end;
    };
    std::vector<Case> cases = {
        {"script removed", [](EngineWorld&, GameObject&, Stepper& s) { s.remove_self(); }},
        {"object destroyed", [](EngineWorld&, GameObject& o, Stepper&) { o.destroy(); }},
        {"scene unloaded", [](EngineWorld& w, GameObject&, Stepper&) { w.world.load_scene("S"); }},
    };
    for (auto& c : cases) {
        EngineWorld w;
        w.files.scene("S", "objects: { x: {} }\n");
        GameObject& o = w.world.create_object("o");
        auto s = std::make_unique<Stepper>();
        Stepper& st = *s;
        o.add_script(std::move(s));
        st.run(st.steps("a", 0.1, 3));
        c.end(w, o, st);
        // Thirty frames are 0.5 s, well past the 0.2 s the remaining two steps would need, so a
        // sequence left alive would show in the journal.
        w.frames(30);
        EXPECT_EQ(journal(), (std::vector<std::string>{"a 0"})) << c.what;
        EXPECT_EQ(w.world.sequence_count(), 0u) << c.what;
    }
}

// The Task handle answers for its own sequence: it turns false both when the steps run out and
// when an owner is destroyed, before the step that removes it.
TEST(Sequences, StopTheMomentTheirObjectOrAParentIsOnItsWayOutAndTheHandleSaysSo) {
    EngineWorld w;
    GameObject& parent = w.world.create_object("parent");
    auto child = std::make_unique<GameObject>(w.world, "child");
    GameObject& o = parent.add_child(std::move(child));
    auto s = std::make_unique<Stepper>();
    Stepper& st = *s;
    o.add_script(std::move(s));
    Task ends = st.run(st.steps("a", 0.1, 2));
    Task cut = st.run(st.steps("b", 0.1, 3));
    EXPECT_TRUE(ends.running());
    w.frames(6);  // "a 1", its last step: it has ended
    EXPECT_FALSE(ends.running());
    EXPECT_TRUE(cut.running());
    // A destroy asked for by a step earlier in a frame lands at its end, yet
    // what waits on the object (here: under it) takes no step in between.
    parent.destroy();
    EXPECT_FALSE(cut.running());
    w.frames(30);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a 0", "b 0", "a 1", "b 1"}));
    // A Task that was never given a sequence can be asked too, and says it is not running.
    EXPECT_FALSE(Task().running());
}

// The keep mark must be set before the next load, since loading B removes what A brought in
// without it.
TEST(Scenes, ObjectsKeptAcrossLoadsSurviveAndTheRestIsReplaced) {
    EngineWorld w;
    w.files.scene("A", "objects: { keep: {}, drop: {} }\n");
    w.files.scene("B", "objects: { fresh: {} }\n");
    ASSERT_TRUE(w.world.load_scene("A"));
    w.world.keep_across_loads(w.obj("keep"));
    ASSERT_TRUE(w.world.load_scene("B"));
    EXPECT_NE(w.world.find("keep"), nullptr);
    EXPECT_EQ(w.world.find("drop"), nullptr);
    EXPECT_NE(w.world.find("fresh"), nullptr);
    EXPECT_EQ(w.world.scene_name(), "B");
}

// A name borne twice gives null, not the first match, and the count tells this case from a name
// nobody bears. A path such as "b/lamp" settles which one is meant, while obj() throws where
// find() returns null.
TEST(Find, ASharedNameFindsNothingAndSaysHowManyBearIt) {
    EngineWorld w;
    w.files.scene("S", "objects:\n  a: { children: { lamp: {} } }\n  b: { children: { lamp: {} } }\n  c: {}\n");
    ASSERT_TRUE(w.world.load_scene("S"));
    int matches = 0;
    EXPECT_EQ(w.world.find("lamp", &matches), nullptr);
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(w.world.find("b/lamp", &matches), w.obj("b").child("lamp"));
    EXPECT_EQ(w.world.find("c", &matches), &w.obj("c"));
    EXPECT_EQ(matches, 1);
    EXPECT_THROW(w.obj("lamp"), std::runtime_error);
}

// A failed load must leave the running scene untouched, so the file has to be found before
// anything of the old scene is dropped.
TEST(Scenes, AMissingSceneLogsOneErrorAndKeepsTheCurrentOne) {
    EngineWorld w;
    w.files.scene("A", "objects: { here: {} }\n");
    ASSERT_TRUE(w.world.load_scene("A"));
    EXPECT_FALSE(w.world.load_scene("Nowhere"));
    EXPECT_EQ(w.world.scene_name(), "A");
    EXPECT_NE(w.world.find("here"), nullptr);
    ASSERT_EQ(w.kit.log.errors().size(), 1u);
    EXPECT_NE(w.kit.log.errors()[0].find("Nowhere.yaml"), std::string::npos);
}

// The fade takes 0.5 s each way. After 15 frames (0.25 s) the cover is half drawn and A still
// runs; after 31 (about 0.52 s) B is loaded behind full cover. Another 31 frames bring the cover
// back off.
TEST(Fade, OutOverSecondsThenLoadThenInAndThenNothing) {
    EngineWorld w;
    w.files.scene("A", "objects: { fader: { scripts: { FadeLoader: {} } } }\n");
    w.files.scene("B", "objects: { fader: { scripts: { FadeLoader: {} } }, b: {} }\n");
    ASSERT_TRUE(w.world.load_scene("A"));
    w.world.fade_load("B", 0.5);
    w.frames(15);
    EXPECT_NEAR(w.world.fade().opacity, 0.5f, 0.02f);
    EXPECT_EQ(w.world.scene_name(), "A");
    w.frames(16);  // t passes 0.5 s: the load happens under full cover
    EXPECT_EQ(w.world.scene_name(), "B");
    EXPECT_FLOAT_EQ(w.world.fade().opacity, 1.0f);
    w.frames(15);
    EXPECT_NEAR(w.world.fade().opacity, 0.5f, 0.04f);
    w.frames(16);
    EXPECT_FALSE(w.world.fade().active);
    // One load is A at the start and one is B, so the fade must not load its scene a second time.
    EXPECT_EQ(w.world.loads(), 2);
    // The second scene's copy of the fade loader removed itself.
    int faders = 0;
    w.world.for_each_object([&](GameObject& o) { faders += o.name() == "fader"; });
    EXPECT_EQ(faders, 1);
}

// The version lets a caller tell whether the picture changed. The first two frames let the new
// scene settle, so that the ten that follow are truly idle; the colour change then counts at once,
// without a step.
TEST(VisualVersion, MovesOnVisibleChangesOnlyAndStandsStillOnAnIdleFrame) {
    EngineWorld w;
    w.files.scene("S", kTwoSpots);
    ASSERT_TRUE(w.world.load_scene("S"));
    w.frames(2);
    auto v = w.world.visual_version();
    w.frames(10);
    EXPECT_EQ(w.world.visual_version(), v);
    w.obj("low").sprite()->set_colour({1, 0, 0, 1});
    EXPECT_GT(w.world.visual_version(), v);
}

}  // namespace
}  // namespace sr::enginetest
