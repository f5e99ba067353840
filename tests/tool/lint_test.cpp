// sixrooms-tool lint on small broken scenes: each fault names file and line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tool_process.h"

namespace sr::test {
namespace {

// An asset folder with five scenes, four of them faulty and one, Clean, without faults; the totals
// expected below depend on that.
const std::string kLint = std::string(SIXROOMS_TEST_FIXTURES) + "/lint";

// Lints one broken scene per row. A fault in a scene gives exit code 1, unlike the 2 of a wrong
// command line.
TEST(Lint, FaultsNameTheSceneFileAndLine) {
    struct Case {
        const char* scene;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {"UnknownScript", "UnknownScript.yaml:9: ", "unknown script kind 'Sound_Se'"},
        {"DanglingReference", "DanglingReference.yaml:7: ", "no object named 'loudspeaker'"},
        {"BadFieldType", "BadFieldType.yaml:11: ", "expected a whole number"},
        {"UnboundField", "UnboundField.yaml:9: ", "field 'SE' of Sound_SE binds to nothing"},
    };
    for (const Case& c : cases) {
        ToolResult r = run_tool({"lint", "--assets", kLint, c.scene});
        EXPECT_EQ(r.code, 1) << c.scene << "\n" << r.output;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << c.scene << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.scene << "\n" << r.output;
        // With the scene named, the other broken scenes of the folder stay out of the count, so
        // the total is 1 for each row.
        EXPECT_NE(r.output.find("1 scene checked, 1 with faults"), std::string::npos) << r.output;
    }
}

TEST(Lint, AColourPieceInAColourWithoutAShapeIsReportedOnce) {
    ToolResult r = run_tool({"lint", "--assets", std::string(SIXROOMS_TEST_FIXTURES) + "/lint_colour", "GreyPiece"});
    EXPECT_EQ(r.code, 1) << r.output;
    // This fault is reported by file and object, without a line number.
    const std::string fault = "GreyPiece.yaml: piece: a colour piece starts in the colour (0.5, 0.5, 0.5), which has no symbol";
    size_t at = r.output.find(fault);
    EXPECT_NE(at, std::string::npos) << r.output;
    // Searching from one past the first match finds a second copy if there is one. Had the first
    // search failed, npos + 1 wraps to 0 and this merely searches the whole output again.
    EXPECT_EQ(r.output.find(fault, at + 1), std::string::npos) << "once\n" << r.output;
    EXPECT_EQ(r.output.find("plain"), std::string::npos) << "an unmarked sprite may be any colour\n" << r.output;
}

// Without a scene name lint goes through the whole folder and doesn't stop at the first bad scene.
// A scene added to the folder changes the totals here.
TEST(Lint, EveryFaultySceneIsReportedWhenNoneIsNamed) {
    ToolResult r = run_tool({"lint", "--assets", kLint});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("5 scenes checked, 4 with faults"), std::string::npos) << r.output;
    // A scene without faults isn't mentioned by name, it just counts among the five.
    EXPECT_EQ(r.output.find("Clean.yaml"), std::string::npos) << r.output;
}

TEST(Lint, CleanScenesPass) {
    ToolResult clean = run_tool({"lint", "--assets", kLint, "Clean"});
    EXPECT_EQ(clean.code, 0) << clean.output;
    // The engine's fixture set is linted too: every field named, every asset there.
    ToolResult fixtures = run_tool({"lint", "--assets", std::string(SIXROOMS_TEST_FIXTURES) + "/assets"});
    EXPECT_EQ(fixtures.code, 0) << fixtures.output;
}

// A copy of the game's scenes with three slips planted in Room 1: lint names
// each of them, with its line, in one run.
TEST(Lint, NamesEveryPlantedFaultOfRoom1InOneRun) {
    namespace fs = std::filesystem;
    // The links made below point at this path as it is written, so it has to be absolute: a
    // relative one would be looked up from the temporary folder.
    const fs::path game = SIXROOMS_ASSETS;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("sixrooms-lint-" + std::to_string(::getpid()));
    // A failed ASSERT leaves the test before the clean-up at its end, so a folder from an earlier
    // run with the same id may still be here.
    fs::remove_all(root);
    fs::create_directories(root);
    // The scenes are really copied because Room1.yaml is rewritten below; art and audio are not
    // changed, so links to them are enough.
    fs::copy(game / "scenes", root / "scenes", fs::copy_options::recursive);
    for (const char* d : {"art", "audio"}) fs::create_directory_symlink(game / d, root / d);

    std::ifstream in(root / "scenes" / "Room1.yaml");
    std::stringstream buf;
    buf << in.rdbuf();
    // The whole file is in memory from here on, which matters because writing it back starts by
    // emptying it.
    std::string text = buf.str();
    struct Slip {
        const char* from;
        const char* to;
        const char* message;
        int line = 0;
    };
    // Each 'from' has to occur in Room1.yaml letter for letter, spaces included. Whoever edits
    // those lines of the scene must update the row too.
    Slip slips[] = {
        // a key written twice in an object
        {"get_key: { position: [0, -0.833],", "get_key: { position: [0, -0.833], position: [0, -0.8],",
         "'position' appears twice here"},
        // a merge into a prefab object that is not there
        {"      zoom: { merge: true,", "      zoom_btn: { merge: true,", "no object 'zoom_btn' is placed here"},
        // an object renamed, so the pick-up's field of its name binds to nothing
        {"          sofa2_paperless: {", "          sofa2_paperles: {",
         "field 'sofa2_paperless' of Get_memo2_1 binds to nothing"},
    };
    // All the slips go in before any line is counted, so the numbers fit the text that lint will
    // read.
    for (Slip& s : slips) {
        size_t at = text.find(s.from);
        // Stops here if the scene no longer has the text; replace() with npos as its position
        // would throw and say less.
        ASSERT_NE(at, std::string::npos) << s.from;
        text.replace(at, std::string(s.from).size(), s.to);
    }
    for (Slip& s : slips) {
        // The pick-up's script is where the unbound field is reported.
        const char* mark = std::string(s.to).find("sofa2_paperles") != std::string::npos ? "Get_memo2_1: {}" : s.to;
        size_t at = text.find(mark);
        ASSERT_NE(at, std::string::npos) << mark;
        s.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(root / "scenes" / "Room1.yaml", std::ios::trunc) << text;

    ToolResult r = run_tool({"lint", "--assets", root.string(), "Room1"});
    EXPECT_EQ(r.code, 1) << r.output;
    for (const Slip& s : slips) {
        std::string want = "scenes/Room1.yaml:" + std::to_string(s.line) + ": ";
        size_t at = r.output.find(want);
        ASSERT_NE(at, std::string::npos) << want << s.message << "\n" << r.output;
        // Cuts out the one output line that starts at the match, so the message must stand beside
        // its own line number. If no line break follows, the length is huge and substr stops at
        // the end of the text.
        std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        EXPECT_NE(line.find(s.message), std::string::npos) << s.message << "\n" << r.output;
    }
    // The total shows that the three slips cause no further faults and that Room 1 has none of its
    // own.
    EXPECT_NE(r.output.find("1 scene checked, 1 with faults, 3 faults"), std::string::npos) << r.output;
    fs::remove_all(root);
}

// Each view shows a thing from one drawing per state, knows every state of
// it, and no arrow lies over a hotspot.
TEST(Lint, NamesEveryViewThatDisagreesOnAThingWithItsLine) {
    const std::string things = std::string(SIXROOMS_TEST_FIXTURES) + "/things";
    ToolResult r = run_tool({"lint", "--assets", things, "Planted"});
    EXPECT_EQ(r.code, 1) << r.output;
    // Full path up to the line number; two of the messages also quote such a path for the second
    // object involved.
    const std::string at = things + "/scenes/Planted.yaml:";
    struct Case {
        int line;
        std::string message;
    };
    // Rows are tied to line numbers of Planted.yaml, so a line added there shifts them. Aspect is
    // width over height: 9.00 / 5.00 = 1.80. That message is matched up to the name 'chest_shut',
    // which leaves the other picture's size open.
    const Case cases[] = {
        {16, "thing 'chest' state 'broken' is known only in view (1, 0) view_near: its other views (view (0, 0) view_main) "
             "need a picture or a placeholder for it"},
        {8, "thing 'lamp' in view (0, 0) view_main has no picture or placeholder for state 'on'"},
        {15, "'near_open' shows thing 'chest' state 'open' from 'chest_open.svg', but 'chest_open' (" + things +
                 "/scenes/Planted.yaml:7) from 'chest_other.svg'"},
        {14, "'near_shut' shows thing 'chest' state 'shut' at aspect 1.80 (9.00 x 5.00), but 'chest_shut'"},
        {10, "the arrow 'arrow' lies over 'spot' (" + things + "/scenes/Planted.yaml:9) in view (0, 0) view_main"},
        {24, "'far_lamp_shade' (thing 'shade' state 'up') has no picture of its own, so it is a placeholder, yet it holds "
             "'shade_up': put thing: and state: on the picture"},
    };
    for (const Case& c : cases)
        EXPECT_NE(r.output.find(at + std::to_string(c.line) + ": " + c.message), std::string::npos)
            << c.line << ": " << c.message << "\n" << r.output;
    // Six rows and six faults: one fault too many fails the test as well.
    EXPECT_NE(r.output.find("1 scene checked, 1 with faults, 6 faults"), std::string::npos) << r.output;

    // One drawing per state, placeholders where a view cannot see a state, arrows clear.
    ToolResult clean = run_tool({"lint", "--assets", things, "Agree"});
    EXPECT_EQ(clean.code, 0) << clean.output;
}

// A path to a scene file works without --assets. A path that leads nowhere is reported like a
// fault, with exit code 1, not as a usage error.
TEST(Lint, TakesASceneFileByPath) {
    ToolResult r = run_tool({"lint", kLint + "/scenes/BadFieldType.yaml"});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("BadFieldType.yaml:11: "), std::string::npos) << r.output;
    ToolResult missing = run_tool({"lint", kLint + "/scenes/Nothing.yaml"});
    EXPECT_EQ(missing.code, 1) << missing.output;
    EXPECT_NE(missing.output.find("Nothing.yaml: no such scene file"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace sr::test

namespace sr::test {
namespace {

TEST(Lint, NamesEveryFaultOfAHintTableAtItsLine) {
    const std::string hints = std::string(SIXROOMS_TEST_FIXTURES) + "/hints";
    const std::string at = hints + "/scenes/";
    ToolResult r = run_tool({"lint", "--assets", hints, "Planted"});
    EXPECT_EQ(r.code, 1) << r.output;
    for (const char* fault : {"Planted.yaml:6: hint step 1: no 'ja2' line",
                              "Planted.yaml:6: hint step 1: already done when the room starts",
                              "Planted.yaml:14: hint step 2: gone: no object 'drawer'",
                              "Planted.yaml:15: hint step 3: only the last step (the door) goes without 'done'"})
        EXPECT_NE(r.output.find(at + fault), std::string::npos) << fault << "\n" << r.output;
    EXPECT_NE(r.output.find("1 scene checked, 1 with faults, 4 faults"), std::string::npos) << r.output;

    // Here the table itself can't be read: a test name that lint doesn't know is reported at its
    // line.
    ToolResult broken = run_tool({"lint", "--assets", hints, "Broken"});
    EXPECT_EQ(broken.code, 1) << broken.output;
    EXPECT_NE(broken.output.find(at + "Broken.yaml:9: unknown test 'opened'"), std::string::npos) << broken.output;

    ToolResult clean = run_tool({"lint", "--assets", hints, "Clean"});
    EXPECT_EQ(clean.code, 0) << clean.output;
}

// Captions of at least 36 design px, press areas reached over 120 x 120 with
// the touch margin, unless a small neighbour leaves no more room; `small:`
// excuses one, and only where it is needed.
TEST(Lint, NamesCaptionsAndPressAreasTooSmallForAFinger) {
    const std::string sizes = std::string(SIXROOMS_TEST_FIXTURES) + "/sizes";
    ToolResult r = run_tool({"lint", "--assets", sizes, "Sizes"});
    EXPECT_EQ(r.code, 1) << r.output;
    const std::string at = sizes + "/scenes/Sizes.yaml:";
    struct Case {
        int line;
        std::string message;
    };
    // The pencil is reached over 129 px in width, enough for 120, but 21 px in height is not. The
    // corner's reach of 69 x 70 is larger than its 43 x 43 area because of the touch margin, yet
    // the screen's edge keeps it under 120.
    const Case cases[] = {
        {6, "'small_caption': a caption of 32 design px, under 36"},
        {8, "'needless' says small: but its caption and press area are large enough"},
        {11, "'pencil': presses reach it over 129 x 21 design px through its centre (its area 130 x 22), cut short by "
             "'table' (" + sizes + "/scenes/Sizes.yaml:10), large enough to spare it"},
        {19, "'corner': presses reach it over 69 x 70 design px through its centre (its area 43 x 43), cut short by "
             "the screen's edge"},
    };
    for (const Case& c : cases)
        EXPECT_NE(r.output.find(at + std::to_string(c.line) + ": " + c.message), std::string::npos)
            << c.line << ": " << c.message << "\n" << r.output;
    EXPECT_NE(r.output.find("1 scene checked, 1 with faults, 4 faults"), std::string::npos) << r.output;
}

// What comes on screen later is checked as a walkthrough reaches it.
TEST(RunSizes, NamesAPressAreaTooSmallOnceItIsOnScreen) {
    const std::string sizes = std::string(SIXROOMS_TEST_FIXTURES) + "/sizes";
    // Lint alone passes this scene, since it judges what is on screen at the start and the key is
    // not there yet.
    ToolResult lint = run_tool({"lint", "--assets", sizes, "Later"});
    EXPECT_EQ(lint.code, 0) << lint.output;
    ToolResult r = run_tool({"run", "--assets", sizes, "--sizes", sizes + "/scenarios/later.scn"});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("scenes/Later.yaml:9: 'key': presses reach it over 43 x 33 design px"),
              std::string::npos) << r.output;
    // The fault names the scene line of the key and also the scenario line before which it was on
    // screen, so a maker can find the moment.
    EXPECT_NE(r.output.find("(on screen before " + sizes + "/scenarios/later.scn:4)"), std::string::npos) << r.output;
    // The same scenario without --sizes passes, which shows that the failure above comes from the
    // size check and not from a step.
    ToolResult plain = run_tool({"run", "--assets", sizes, sizes + "/scenarios/later.scn"});
    EXPECT_EQ(plain.code, 0) << plain.output;
}

}  // namespace
}  // namespace sr::test
