// Scene files: what loads, how prefabs merge, and every fault named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/engine_support.h"
#include "platform/scene_loader.h"

namespace sr::enginetest {
namespace {

TEST(SceneFile, SetsComponentsAndEveryFieldKindByName) {
    EngineWorld w;
    w.files.scene("S", R"(
objects:
  target: { position: [1, 2, 3], rotation: 90, sprite: { picture: dot.svg, size: [2, 1], colour: [1, 0, 0, 0.5], order: 3 } }
  peer: { scripts: { Probe: {} } }
  holder:
    scripts:
      Probe: { count: 7, speed: 1.5, flag: true, label: hello, target: target, other: peer, sound: beep }
    children:
      child: { text: { text: "A", size: 0.8 } }
)");
    // The streamed message is evaluated only when the assertion fails, so at(0) is not reached on
    // a good load, when the log may be empty.
    ASSERT_TRUE(w.world.load_scene("S")) << w.kit.log.errors().at(0);
    Probe* p = w.obj("holder").script<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hello");
    // References are compared by address: the field must point at the very object in the world,
    // not at one that merely looks the same.
    EXPECT_EQ(p->target, &w.obj("target"));
    EXPECT_EQ(p->other, w.obj("peer").script<Probe>());
    EXPECT_EQ(p->sound.name, "beep");
    EXPECT_EQ(p->kind(), "Probe");
    GameObject& t = w.obj("target");
    EXPECT_EQ(t.local_position(), (Vec3{1, 2, 3}));
    // The scene writes one number for rotation and it is read back as an angle in degrees, 90 in
    // and 90 out.
    EXPECT_FLOAT_EQ(t.world_rotation(), 90);
    EXPECT_EQ(t.sprite()->colour(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(t.sprite()->order(), 3);
    // A path picks the child through its parent; the text component's own key is also called text,
    // hence the doubled name in the scene.
    EXPECT_EQ(w.obj("holder/child").text()->text(), "A");
}

TEST(SceneFile, PrefabsMergeOnlyWhenAskedAndScenesOverrideTheirScripts) {
    EngineWorld w;
    w.files.write("scenes/prefabs/base.yaml", R"(
objects:
  panel: { active: false, children: { close: { scripts: { Probe: { count: 1, label: base } } } } }
  bar: { position: [5, 5], sprite: { picture: dot.svg, size: [2, 3], order: 4 } }
)");
    w.files.scene("S", R"(
include: [prefabs/base.yaml]
objects:
  panel:
    merge: true
    children:
      extra: {}
      close: { merge: true, scripts: { Probe: { count: 2 } } }
  bar: { merge: true, position: [6, 6], sprite: { order: 9 }, scripts: { Other: {} } }
)");
    ASSERT_TRUE(w.world.load_scene("S")) << w.kit.log.errors().at(0);
    // The scene never mentions active, so the prefab's false must survive the merge.
    EXPECT_FALSE(w.obj("panel").active_self());
    // A child that only the scene has joins the prefab's children rather than replacing them.
    EXPECT_NE(w.world.find("panel/extra"), nullptr);
    // One Probe, its count from the scene and its label from the prefab.
    GameObject& close = w.obj("panel/close");
    // Merging must combine the two Probe entries by kind; appending the scene's would leave two
    // scripts here, and script<Probe>() alone would not reveal it.
    ASSERT_EQ(close.scripts().size(), 1u);
    EXPECT_EQ(close.script<Probe>()->count, 2);
    EXPECT_EQ(close.script<Probe>()->label, "base");
    // A component merges key by key.
    EXPECT_EQ(w.obj("bar").local_position(), (Vec3{6, 6, 0}));
    EXPECT_EQ(w.obj("bar").sprite()->order(), 9);
    // The scene's sprite gives only an order, so the size [2, 3] has to come from the prefab.
    // Replacing the whole sprite would lose it.
    EXPECT_EQ(w.obj("bar").sprite()->size().x, 2);
    EXPECT_EQ(w.obj("bar").sprite()->size().y, 3);
    // The prefab's bar has no scripts, so this checks that a merge can also add a kind that was
    // not there.
    EXPECT_NE(w.obj("bar").script<Other>(), nullptr);
}

TEST(SceneFile, ReferenceFieldsBindByNameUnlessWritten) {
    EngineWorld w;
    w.files.scene("S", R"(
objects:
  target: {}
  other: { scripts: { Other: {} } }
  beep: {}
  a: { scripts: { Probe: {} } }
  b: { scripts: { Probe: { target: null, other: null, sound: null } } }
  c: { scripts: { Probe: { target: other, row: [target, other, a] } } }
)");
    ASSERT_TRUE(w.world.load_scene("S")) << w.kit.log.errors().at(0);
    Probe* a = w.obj("a").script<Probe>();
    // Nothing is written for a's Probe, so target binds to the object that has the field's own
    // name.
    EXPECT_EQ(a->target, &w.obj("target"));
    // `other` is an object without a Probe: no binding, and outside lint no fault.
    EXPECT_EQ(a->other, nullptr);
    EXPECT_EQ(a->sound.name, "");  // no clip is named "sound"
    // A list field is not bound by name; unwritten, it stays empty.
    EXPECT_TRUE(a->row.empty());
    Probe* b = w.obj("b").script<Probe>();
    // An object named target does exist, so only the written null keeps this field from binding to
    // it.
    EXPECT_EQ(b->target, nullptr);
    Probe* c = w.obj("c").script<Probe>();
    // A written name wins over the field's own: target points at the object other even though an
    // object target is there.
    EXPECT_EQ(c->target, &w.obj("other"));
    // The list keeps the order written in the scene.
    EXPECT_EQ(c->row, (std::vector<GameObject*>{&w.obj("target"), &w.obj("other"), &w.obj("a")}));
}

TEST(SceneFile, TemplatesAndHotspotsPlacedInTheirViews) {
    EngineWorld w;
    w.files.write("scenes/prefabs/kit.yaml", R"(
templates:
  back:
    sprite: { picture: dot.svg, size: [1.2, 1.2], order: 20 }
    box: { size: [1.2, 1.2] }
    scripts: { Probe: { count: 1, label: back } }
objects:
  move: { position: [1, 0] }
)");
    w.files.scene("S", R"(
include: [prefabs/kit.yaml]
templates:
  far_back: { like: back, scripts: { Probe: { count: 2 } } }
objects:
  view:
    position: [20, 10]
    children:
      back1: { like: back, position: [0, -3], sprite: { order: 21 } }
      back2: { like: far_back, position: [2, -3], parent: move }
)");
    ASSERT_TRUE(w.world.load_scene("S")) << w.kit.log.errors().at(0);
    GameObject& b1 = w.obj("back1");
    // The object's own order 21 overrides the template's 20, while the size, which it does not
    // write, still comes from the template.
    EXPECT_EQ(b1.sprite()->order(), 21);
    EXPECT_FLOAT_EQ(b1.sprite()->size().x, 1.2f);
    ASSERT_NE(b1.hit_area(), nullptr);
    EXPECT_EQ(b1.script<Probe>()->label, "back");
    GameObject& b2 = w.obj("back2");
    // back2 is written under view but names another parent, so its place in the file and its place
    // in the tree differ.
    EXPECT_EQ(b2.parent(), &w.obj("move"));
    // The position is read relative to the view it is written in, not to its new parent: (20, 10)
    // + (2, -3) = (22, 7). Measured from move at (1, 0) it would be (3, -3).
    EXPECT_EQ(b2.world_position(), (Vec3{22, 7, 0}));
    ASSERT_EQ(b2.scripts().size(), 1u);
    // far_back is built on back, so templates chain: count 2 comes from far_back and label from
    // back, in a single Probe.
    EXPECT_EQ(b2.script<Probe>()->count, 2);
    EXPECT_EQ(b2.script<Probe>()->label, "back");
}

// A prefab's tree is kept between loads, and the pictures are checked a folder
// at a time: neither may hide a change made on disk between two loads.
TEST(SceneFile, EachLoadSeesThePrefabsAndPicturesAsTheyAreOnDisk) {
    EngineWorld w;
    namespace fs = std::filesystem;
    const fs::path root = w.files.root();
    w.files.scene("S", "include: [prefabs/kit.yaml]\nobjects:\n  a: { sprite: { picture: dot.svg } }\n");
    // Rewrites the prefab and loads the same scene again in the same world, so anything kept from
    // the previous load would show up as a stale count.
    auto load = [&](const std::string& prefab) {
        w.files.write("scenes/prefabs/kit.yaml", prefab);
        return w.world.load_scene("S");
    };
    ASSERT_TRUE(load("objects:\n  p: { scripts: { Probe: { count: 1 } } }\n")) << w.kit.log.errors().at(0);
    EXPECT_EQ(w.obj("p").script<Probe>()->count, 1);
    ASSERT_TRUE(load("objects:\n  p: { scripts: { Probe: { count: 2 } } }\n")) << w.kit.log.errors().at(0);
    EXPECT_EQ(w.obj("p").script<Probe>()->count, 2);
    // The bracket is never closed. The fault must name the prefab, not the scene that includes it.
    EXPECT_FALSE(load("objects:\n  p: { scripts: { Probe: { count: [2 } } }\n"));
    EXPECT_NE(w.kit.log.errors().back().find("scenes/prefabs/kit.yaml:2: "), std::string::npos) << w.kit.log.errors().back();
    EXPECT_FALSE(load("objects:\n  p: { scripts: { Probe: { count: 3 } } }\n  p: {}\n"));
    EXPECT_NE(w.kit.log.errors().back().find("scenes/prefabs/kit.yaml:3: 'p' appears twice"), std::string::npos)
        << w.kit.log.errors().back();
    // Two failed loads lie behind this one, so a broken prefab must not stay remembered once the
    // file is mended. The message uses back() because at(0) would show the first of those old
    // errors.
    ASSERT_TRUE(load("objects:\n  p: { scripts: { Probe: { count: 4 } } }\n")) << w.kit.log.errors().back();
    EXPECT_EQ(w.obj("p").script<Probe>()->count, 4);

    // A picture counts as a file (a link to one too), not as a folder, and as it is at each load.
    fs::create_directories(root / "art" / "room");
    // A folder whose name ends like a picture: a check by name alone would accept it.
    fs::create_directories(root / "art" / "room" / "folder.svg");
    fs::create_symlink(root / "art" / "dot.svg", root / "art" / "room" / "linked.svg");
    const std::string kit = "objects:\n  p: {}\n";
    w.files.scene("S", "include: [prefabs/kit.yaml]\nobjects:\n  a: { sprite: { picture: room/linked.svg } }\n"
                       "  b: { sprite: { picture: room/folder.svg } }\n  c: { sprite: { picture: room/later.svg } }\n");
    EXPECT_FALSE(load(kit));
    // One failed load puts its faults into a single log entry, so this text holds both missing
    // pictures; the linked one must not be among them.
    const std::string e = w.kit.log.errors().back();
    EXPECT_EQ(e.find("room/linked.svg"), std::string::npos) << e;
    EXPECT_NE(e.find("S.yaml:4: no picture 'room/folder.svg'"), std::string::npos) << e;
    EXPECT_NE(e.find("S.yaml:5: no picture 'room/later.svg'"), std::string::npos) << e;
    // The folder has to go first, as a file cannot be written under a name that a folder holds.
    // The next load must then see both new files in a folder it has already checked.
    fs::remove(root / "art" / "room" / "folder.svg");
    w.files.write("art/room/folder.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    w.files.write("art/room/later.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_TRUE(load(kit)) << w.kit.log.errors().back();
}

// One broken scene: the text of the file, the line the error must name, counted from 1, and a
// piece of the message it must contain. For the unknown script, the word Nope stands on the third
// line, hence 3.
struct Bad {
    const char* what;
    const char* yaml;
    int line;
    const char* message;
};

class BrokenScene : public ::testing::TestWithParam<Bad> {};

// Runs once for each Bad in the list below. A good scene is loaded first so the test can tell that
// a failed load leaves the world as it was.
TEST_P(BrokenScene, FailsNamingFileAndLineAndKeepsTheCurrentScene) {
    const Bad& b = GetParam();
    EngineWorld w;
    w.files.scene("Good", "objects: { here: {} }\n");
    w.files.scene("Bad", b.yaml);
    ASSERT_TRUE(w.world.load_scene("Good"));
    EXPECT_FALSE(w.world.load_scene("Bad"));
    // The good load must log nothing and the bad one exactly one entry, however many faults it
    // lists.
    ASSERT_EQ(w.kit.log.errors().size(), 1u);
    const std::string& e = w.kit.log.errors()[0];
    std::string where = "scenes/Bad.yaml:" + std::to_string(b.line) + ": ";
    EXPECT_NE(e.find(where), std::string::npos) << e;
    EXPECT_NE(e.find(b.message), std::string::npos) << e;
    // Name and contents are checked apart, since a load that failed halfway could keep the one and
    // lose the other.
    EXPECT_EQ(w.world.scene_name(), "Good");
    EXPECT_NE(w.world.find("here"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenScene,
    ::testing::Values(
        Bad{"unknown script", "objects:\n  a:\n    scripts: { Nope: {} }\n", 3, "unknown script kind 'Nope'"},
        Bad{"case slip", "objects:\n  a:\n    scripts: { probe: {} }\n", 3, "did you mean 'Probe'"},
        Bad{"unknown field", "objects:\n  a:\n    scripts:\n      Probe: { cnt: 1 }\n", 4, "Probe has no field 'cnt'"},
        Bad{"bad int", "objects:\n  a:\n    scripts:\n      Probe: { count: many }\n", 4, "count: expected a whole number"},
        Bad{"dangling reference", "objects:\n  a:\n    scripts:\n      Probe: { target: ghost }\n", 4, "no object named 'ghost'"},
        Bad{"wrong script type", "objects:\n  b: { scripts: { Other: {} } }\n  a:\n    scripts:\n      Probe: { other: b }\n", 5,
            "object 'b' has no Probe script"},
        Bad{"ambiguous name", "objects:\n  x: { children: { t: {} } }\n  y: { children: { t: {} } }\n  a:\n    scripts:\n      Probe: { target: t }\n",
            6, "not unique"},
        Bad{"missing picture", "objects:\n  a:\n    sprite: { picture: nothere.svg }\n", 3, "no picture 'nothere.svg'"},
        Bad{"missing clip", "objects:\n  a:\n    scripts:\n      Probe: { sound: silence }\n", 4, "no sound clip 'silence'"},
        Bad{"path out of the assets", "objects:\n  a:\n    sprite: { picture: ../../etc/passwd }\n", 3, "bad picture path"},
        Bad{"unknown object key", "objects:\n  a:\n    positon: [1, 2]\n", 3, "unknown key 'positon'"},
        Bad{"unknown component key", "objects:\n  a:\n    sprite: { colour: [1, 1, 1], tint: 2 }\n", 3, "unknown key 'tint'"},
        Bad{"short vector", "objects:\n  a:\n    position: [1]\n", 3, "position: expected a list of 2 to 3 numbers"},
        Bad{"duplicate sibling", "objects:\n  a: {}\n  a: {}\n", 3, "appears twice"},
        Bad{"duplicate object key", "objects:\n  a:\n    position: [1, 2]\n    position: [3, 4]\n", 4, "'position' appears twice here (first at line 3)"},
        Bad{"duplicate component key", "objects:\n  a:\n    sprite: { order: 1, order: 2 }\n", 3, "'order' appears twice"},
        Bad{"duplicate field", "objects:\n  a:\n    scripts:\n      Probe: { count: 1,\n               count: 2 }\n", 5, "'count' appears twice"},
        Bad{"duplicate script kind", "objects:\n  a:\n    scripts:\n      Probe: {}\n      Probe: {}\n", 5, "'Probe' appears twice"},
        Bad{"merge without a target", "objects:\n  a: {}\n  b:\n    children:\n      c: { merge: true }\n", 5, "no object 'c' is placed here to merge into"},
        Bad{"unknown template", "objects:\n  a: { like: nope }\n", 2, "no template named 'nope'"},
        Bad{"list of non-names", "objects:\n  a:\n    scripts:\n      Probe: { row: 3 }\n", 4, "row: expected a list of objects"},
        Bad{"parent missing", "objects:\n  a: { parent: nowhere }\n", 2, "no object named 'nowhere'"},
        Bad{"unclosed bracket", "objects:\n  a: { position: [1, 2\n", 3, ""},
        Bad{"not a map", "- just\n- a list\n", 1, "a scene file is a map"},
        Bad{"empty", "", 1, "empty scene file"},
        Bad{"missing prefab", "include: [prefabs/none.yaml]\nobjects: {}\n", 1, "no such prefab file"},
        Bad{"thing without state", "objects:\n  a:\n    thing: chest\n    sprite: {}\n", 3, "'a' has a thing: but no state:"},
        Bad{"state without thing", "objects:\n  a: { sprite: {},\n       state: open }\n", 3, "'a' has a state: but no thing:"},
        Bad{"thing not a word", "objects:\n  a: { thing: Big Chest, state: open }\n", 2, "thing: expected a lower-case word"},
        Bad{"pictures of two states shown at load",
            "objects:\n  shut: { thing: chest, state: closed, sprite: {} }\n  view2:\n    position: [20, 0]\n    children:\n"
            "      open: { thing: chest, state: open, sprite: {} }\n",
            2, "thing 'chest': at load it shows all its pictures of one state, or none; here:\n  shut (assets/scenes/Bad.yaml:2, "
               "closed, on)\n  open (assets/scenes/Bad.yaml:6, open, on)"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "unknown
        // script" becomes unknown_script. Two entries must not end up with the same name, so each
        // what has to stay distinct after the change.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The scene mixes faults of several kinds, and the load must go on past the first one to report
// the rest.
TEST(SceneFile, StrictModeWantsEveryFieldToBindAndNamesEveryFault) {
    EngineWorld w;
    w.files.write("scenes/prefabs/base.yaml", "objects:\n  panel: {}\n");
    w.files.scene("S", R"(include: [prefabs/base.yaml]
objects:
  x: { children: { other: { scripts: { Probe: { row: [], sound: beep } } } } }
  y: { children: { other: {} } }
  panel: {}
  a:
    position: [1, 2]
    position: [1, 2]
    scripts:
      Probe: { sound: beep }
)");
    // Must be set before the load, since the binding and placing faults below are raised while the
    // scene is read.
    w.world.set_strict(true);
    EXPECT_FALSE(w.world.load_scene("S"));
    ASSERT_EQ(w.kit.log.errors().size(), 1u);  // one failed load, a line per fault
    const std::string& e = w.kit.log.errors()[0];
    // Each entry is looked for on its own, in no fixed order, and faults beyond these do not fail
    // the test. The count of 2 for other comes from the children of x and y that share that name.
    for (const char* fault : {
             "S.yaml:3: field 'target' of Probe binds to nothing: no object named 'target'",
             "S.yaml:5: object 'panel' is already placed by assets/scenes/prefabs/base.yaml:2",
             "S.yaml:8: 'position' appears twice here",
             "S.yaml:10: field 'other' of Probe binds to nothing: 2 objects are named 'other'",
             "S.yaml:10: field 'row' of Probe is a list and binds to nothing",
         })
        EXPECT_NE(e.find(fault), std::string::npos) << fault << "\nin\n" << e;
    // Both Probes write sound, so strict mode has nothing to say about it, although no object or
    // clip has that name.
    EXPECT_EQ(e.find("field 'sound'"), std::string::npos) << e;  // written
    EXPECT_EQ(e.find("field 'count'"), std::string::npos) << e;  // values keep their defaults
}

TEST(SceneFile, DeepNestingTruncationAndRandomBytesFailWithAMessage) {
    EngineWorld w;
    // 10,000 objects each inside the last, written in flow style to keep the file small.
    std::string deep = "objects: ";
    // Each round opens two braces, one for the object and one for its body, which is why the
    // closing loop adds two per round. The text is well formed, so depth is the only thing wrong
    // with it.
    for (int i = 0; i < 10000; ++i) deep += "{o: {children: ";
    deep += "{}";
    for (int i = 0; i < 10000; ++i) deep += "}}";
    deep += "\n";
    // A block-style tree past the object nesting limit, shallow enough for the YAML reader.
    std::string block = "objects:\n";
    std::string indent = "  ";
    // Each level sits four spaces further in than the last: o0 at 2, o1 at 6, o2 at 10. The
    // innermost children key is left without a value.
    for (int i = 0; i < 40; ++i) {
        block += indent + "o" + std::to_string(i) + ":\n" + indent + "  children:\n";
        indent += "    ";
    }
    // These brackets are never closed, so this input is both very deep and cut short.
    std::string flow(10000, '[');
    std::string real = "objects:\n  a:\n    position: [1, 2]\n    scripts:\n      Probe: { count: 3, label: \"x\" }\n";
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(rng() & 0xff);

    std::vector<std::pair<std::string, std::string>> files = {
        {"10,000 objects deep", deep},
        {"deep block nesting", block},
        {"deep flow nesting", "objects: " + flow},
        {"random bytes", noise},
    };
    // Cuts at 1, 4, 7 and so on, which lands inside keys, numbers, quotes and brackets alike.
    for (size_t cut = 1; cut < real.size(); cut += 3) files.push_back({"truncated at " + std::to_string(cut), real.substr(0, cut)});
    for (auto& [what, text] : files) {
        w.files.scene("X", text);
        // One world serves all the files and its log keeps growing, so each failure is measured
        // against the count before its own load.
        size_t before = w.kit.log.errors().size();
        bool loaded = w.world.load_scene("X");
        // A cut can leave a valid smaller file; otherwise the load fails with one clear error.
        if (!loaded) {
            // An assertion that stops the test, because back() on the next line needs an entry to
            // read.
            ASSERT_EQ(w.kit.log.errors().size(), before + 1) << what;
            EXPECT_NE(w.kit.log.errors().back().find("scenes/X.yaml:"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace sr::enginetest
