// The scenario runner as makers and CI use it: the built tool, real files,
// exit codes and the lines it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tool_process.h"

namespace sr::test {
namespace {

// The folder with the scene Lab that most scenarios here play in. Tests that write scenes of their
// own call run_tool directly with their scratch folder instead.
const std::string kAssets = std::string(SIXROOMS_TEST_FIXTURES) + "/assets";

// Puts the command line together: the fixed asset folder, then the options, then the files in the
// order given.
ToolResult run(const std::vector<std::string>& files, std::vector<std::string> options = {}) {
    std::vector<std::string> args{"run", "--assets", kAssets};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), files.begin(), files.end());
    return run_tool(args);
}

// Each row is one bad line. A line that can't be read gives exit code 2, while a well-formed step
// that fails gives 1.
TEST(ScenarioRunner, MalformedLineExitsTwoNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Several rows sit right at a limit: 128 is the first index past 127, and x = 1920 is the
    // first column outside a screen 1920 wide. 'nan' is refused though the C library's number
    // parsing would take it, and '3x' though it starts with a digit.
    const Case cases[] = {
        {"bogus 1", "unknown command 'bogus'"},
        {"press", "press: expected 1 argument (NAME), got 0"},
        {"press a b", "press: expected 1 argument (NAME), got 2"},
        {"double", "double: expected 1 argument (NAME), got 0"},
        {"wait soon", "wait: 'soon' is not a number"},
        {"wait -1", "wait: SECONDS must not be negative"},
        {"tap 10", "tap: expected 2 arguments (X Y), got 1"},
        {"tap 1920 10", "tap: X Y must lie inside the 1920x1080 reference screen"},
        {"camera 0 nan", "camera: 'nan' is not a number"},
        {"hand 3x", "hand: '3x' is not an item index (0 to 127), an item's name or none"},
        {"store main2 one", "store: 'one' is not a whole number"},
        {"store main-2 1", "store: 'main-2' is not a key"},
        {"restart now", "restart: expected no arguments, got 1"},
        {"shot view.jpg", "shot: the file must end in .png"},
        {"expect", "expect: expected what to expect"},
        {"expect glow bar", "unknown expectation 'glow'"},
        {"expect flag 128 true", "expect flag: '128' is not an item index"},
        {"expect flag 1 yes", "expect flag: expected true or false, got 'yes'"},
        {"expect colour bar 1 1 x 1", "expect colour: 'x' is not a number"},
        {"expect colour bar 1 1 1", "expect colour: expected 5 arguments (NAME R G B A), got 4"},
        {"expect text", "expect text: expected NAME and the text"},
        {"expect music", "expect music: expected 1 argument (CLIP), got 0"},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        // A scene line, a comment and a blank line come first, so the bad line is number 4 only if
        // all of them are counted. The comment after it must be dropped before arguments are
        // counted: 'press  # why' has to report 'got 0'.
        std::string file = dir.write("bad.scn", std::string("scene Lab\n# a comment\n\n") + c.line + "  # why\n");
        ToolResult r = run({file});
        EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find(file + ":4: " + c.message), std::string::npos) << c.line << "\n" << r.output;
        // A file that could not be read through still counts as a failed one.
        EXPECT_NE(r.output.find("0 passed, 1 failed"), std::string::npos) << r.output;
    }
}

// The scenario holds one step that would fail and two malformed lines after it. Both malformed
// lines are reported, so checking goes on past the first.
TEST(ScenarioRunner, WholeFileIsCheckedBeforeAnythingRuns) {
    ScratchFolder dir;
    std::string file = dir.write("bad.scn",
                                 "scene Lab\n"
                                 "expect shown key_icon   # would fail, but never runs\n"
                                 "wait a while\n"
                                 "expect scene\n");
    ToolResult r = run({file});
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(file + ":3: wait: expected 1 argument"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ":4: expect scene: expected 1 argument"), std::string::npos) << r.output;
    // The key icon is hidden when Lab starts, so this message would appear if the second line had
    // been played.
    EXPECT_EQ(r.output.find("expected key_icon shown"), std::string::npos) << r.output;
}

// Both expectations are wrong, since the icon is hidden and the scene is Lab; the run stops at the
// first.
TEST(ScenarioRunner, FailedExpectationExitsOneAtTheFirstFailure) {
    ScratchFolder dir;
    std::string file = dir.write("fail.scn",
                                 "scene Lab\n"
                                 "expect shown key_icon\n"
                                 "expect scene Hall\n");
    ToolResult r = run({file});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(file + ":2: expected key_icon shown, got hidden"), std::string::npos) << r.output;
    // The third line would fail too, so its absence shows that nothing ran after the failure.
    EXPECT_EQ(r.output.find(":3:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("0 passed, 1 failed"), std::string::npos) << r.output;
}

// Each row is played after 'scene Lab' and ends in a step that fails. Earlier steps in a row bring
// the scene into the state the message needs.
TEST(ScenarioRunner, FailuresSayWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    // In the row with four presses the first three bring canvas2/zoom_back over the icon, so the
    // last press finds it covered. In the row with two equal sound checks one pick-up sound can't
    // answer both: the second fails although it lists itemget as heard. Messages that go on with
    // changing text, such as after 'got itemget at', are matched up to that point.
    const Case cases[] = {
        {"press nobody", "press nobody: nobody is not on screen (no object nobody)"},
        {"press zoom_back", "press zoom_back: zoom_back is not on screen (hidden)"},
        {"press move_door_desk", "press move_door_desk: move_door_desk is not on screen"},
        {"press key_spot\npress key_icon\npress zoom\npress key_icon",
         "press key_icon: another object (canvas2/zoom_back) takes the press"},
        {"press key_spot\npress key_icon\nexpect pressable key_spot", "expected key_spot pressable, got no object key_spot"},
        {"expect inert key_spot", "expected key_spot inert, got pressable"},
        {"expect pressable door_spot", "expected door_spot pressable, got door_spot is not on screen"},
        {"expect gone key_spot", "expected key_spot gone, got shown"},
        {"expect hidden desk", "expected desk hidden, got shown"},
        {"expect hand 1", "expected hand 1, got hand none"},
        {"hand 2\nexpect hand none", "expected hand none, got hand 2"},
        {"hand lamp", "hand lamp: no item 'lamp' in scene Lab's item table"},
        {"expect hand lamp", "expect hand lamp: no item 'lamp' in scene Lab's item table"},
        {"expect flag 2 true", "expected flag 2 true, got false"},
        {"expect store main2 1", "expected store main2 1, got 0"},
        {"expect scene Hall", "expected scene Hall, got Lab"},
        {"expect camera 20 0", "expected camera 20 0, got 0 0"},
        {"expect colour key_bg 1 1 1 1", "expected colour key_bg 1 1 1 1, got 0.5 0.5 0.5 1"},
        {"expect colour music 1 1 1 1", "got music has no image or sprite"},
        {"expect text caption_en Lab", "expected text caption_en \"Lab\", got \"The lab\""},
        {"expect text desk x", "got desk has no text"},
        {"expect sound itemget", "expected sound itemget, got no sound"},
        {"press key_spot\nexpect nosound itemget", "expected no sound itemget, got itemget at "},
        {"press key_spot\nexpect sound itemget\nexpect sound itemget", "expected sound itemget, got itemget"},
        {"expect music none", "expected music none, got lab_loop"},
        {"goto canvas2", "goto canvas2: canvas2 lies on an on-screen layer, not in a view"},
        {"scene Nowhere", "scene Nowhere did not load: "},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        std::string file = dir.write("fail.scn", std::string("scene Lab\n") + c.script + "\n");
        ToolResult r = run({file});
        // An unknown scene or item name gives 1, not 2: the line itself is well formed, and the
        // name is looked up when the step is played.
        EXPECT_EQ(r.code, 1) << c.script << "\n" << r.output;
        // The line number isn't checked, since the failing step is on a different line from row to
        // row.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << "\n" << r.output;
    }
}

// A name two objects share is an error wherever a scenario uses it, and the
// message says so rather than that nothing is on screen.
TEST(ScenarioRunner, ASharedNameIsAmbiguous) {
    ScratchFolder dir;
    // The folder has to be there before the scene is written into it; the tool looks for scenes
    // under scenes/ in its asset folder.
    std::filesystem::create_directories(dir.path() + "/scenes");
    // Two children called lamp under different parents: the bare name fits both, while left/lamp
    // and right/lamp each fit one.
    dir.write("scenes/Twins.yaml", R"(objects:
  maincamera: { position: [0, 0, -10], camera: {} }
  left: { position: [-2, 0], children: { lamp: { box: {} } } }
  right: { position: [2, 0], children: { lamp: { box: {} } } }
)");
    // A press, an expectation and a goto, since each of them looks objects up by name.
    const char* cases[][2] = {
        {"press lamp", "press lamp: lamp is ambiguous: 2 objects have that name (use a path)"},
        {"expect shown lamp", "expected lamp shown, got lamp is ambiguous"},
        {"goto lamp", "goto lamp: lamp is ambiguous"},
    };
    for (auto& c : cases) {
        std::string file = dir.write("twins.scn", std::string("scene Twins\n") + c[0] + "\n");
        // Not run(), which would pass the fixtures as asset folder, where Twins is not a scene.
        ToolResult r = run_tool({"run", "--assets", dir.path(), file});
        EXPECT_EQ(r.code, 1) << c[0] << "\n" << r.output;
        EXPECT_NE(r.output.find(file + ":2: " + c[1]), std::string::npos) << c[0] << "\n" << r.output;
    }
    // The same lamps given by path work, so the error is about the name and not about the scene.
    std::string file = dir.write("paths.scn", "scene Twins\npress left/lamp\nexpect shown right/lamp\n");
    ToolResult r = run_tool({"run", "--assets", dir.path(), file});
    EXPECT_EQ(r.code, 0) << r.output;
}

// Exit code and closing line are checked for one file, for a mix, and for a mix with a malformed
// file.
TEST(ScenarioRunner, PassingFilesExitZeroAndTheClosingLineCountsFiles) {
    ScratchFolder dir;
    std::string good = dir.write("good.scn",
                                 "scene Lab\n"
                                 "expect scene Lab\n"
                                 "expect pressable key_spot\n"
                                 "expect hidden key_icon\n"
                                 "expect text caption_en The lab\n");
    std::string bad = dir.write("bad.scn", "scene Lab\nexpect shown key_icon\n");

    ToolResult one = run({good});
    EXPECT_EQ(one.code, 0) << one.output;
    EXPECT_NE(one.output.find("1 passed, 0 failed"), std::string::npos) << one.output;

    // The same file given twice counts twice, and the failing one between them doesn't keep the
    // third from running: 2 passed, 1 failed.
    ToolResult both = run({good, bad, good});
    EXPECT_EQ(both.code, 1) << both.output;
    EXPECT_NE(both.output.find("2 passed, 1 failed"), std::string::npos) << both.output;

    // 'jump' is no command. One file fails while playing (1) and one can't be read (2): the run
    // ends with the higher code, and both count as failed.
    std::string malformed = dir.write("malformed.scn", "jump\n");
    ToolResult worst = run({bad, malformed});
    EXPECT_EQ(worst.code, 2) << worst.output;
    EXPECT_NE(worst.output.find("0 passed, 2 failed"), std::string::npos) << worst.output;
}

TEST(ScenarioRunner, AnErrorTheGameLogsFailsTheScenarioWithTheLogsMessage) {
    // A sound manager whose source lies in another object's tree: the game
    // mends it and goes on, but says so in its log.
    ScratchFolder dir;
    std::filesystem::create_directories(dir.path() + "/scenes");
    // The manager sits on 'se' but its efxSource points to a speaker under 'shelf', which is what
    // makes the game log an error.
    dir.write("scenes/Oops.yaml",
              "objects:\n"
              "  shelf:\n"
              "    children:\n"
              "      speaker: { audio: {} }\n"
              "  se:\n"
              "    scripts: { Soundmanager: { efxSource: shelf/speaker } }\n");
    std::string file = dir.write("oops.scn", "# the scene loads\nscene Oops\nexpect scene Oops\n");
    ToolResult r = run_tool({"run", "--assets", dir.path(), file});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(file + ":2: the game logged an error: Soundmanager: the audio source 'shelf/speaker'"),
              std::string::npos)
        << r.output;
}

TEST(ScenarioRunner, AnIncludedFilePlaysInPlaceWithoutItsOwnSetUpAndFailuresNameIt) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.path() + "/rooms");
    // Played alone it starts from its own scene; included, where it is put.
    std::string key = dir.write("rooms/key.scn",
                                "store main2 1\n"
                                "scene Lab\n"
                                "press key_spot\n"
                                "expect shown key_icon\n");
    // In a freshly loaded Lab this expectation holds, so it can fail only if the included 'scene
    // Lab' is left out.
    std::string broken = dir.write("rooms/broken.scn", "scene Lab\nexpect hidden key_icon\n");
    // After the restart and reload the key is back, so the included press works. The last line
    // finds main2 at 0, which it would not be if the 'store' line of key.scn had been played.
    std::string good = dir.write("good.scn",
                                 "scene Lab\n"
                                 "press key_spot   # taken here: the included press would find it gone\n"
                                 "restart\n"
                                 "scene Lab\n"
                                 "include rooms/key.scn\n"
                                 "expect store main2 0   # its set-up was left out\n");
    // Played alone, key.scn does its own set-up and passes.
    ToolResult alone = run({key});
    EXPECT_EQ(alone.code, 0) << alone.output;
    std::string twice = dir.write("twice.scn", "scene Lab\npress key_spot\ninclude rooms/key.scn\n");
    ToolResult gone = run({twice});
    EXPECT_EQ(gone.code, 1) << gone.output;
    EXPECT_NE(gone.output.find(key + ":3: press key_spot: key_spot is not on screen"), std::string::npos)
        << gone.output;
    ToolResult ok = run({good});
    EXPECT_EQ(ok.code, 0) << ok.output;
    // The press shows the icon, so broken.scn fails at its second line; the message points there
    // and not at the include line.
    std::string outer = dir.write("outer.scn", "scene Lab\npress key_spot\ninclude rooms/broken.scn\n");
    ToolResult fails = run({outer});
    EXPECT_NE(fails.output.find(broken + ":2: expected key_icon hidden, got shown"), std::string::npos)
        << fails.output;

    struct Case {
        const char* text;
        const char* message;
    };
    // Faults around an include are found while the files are read, so they give exit code 2 and
    // name the line of the include itself.
    const Case bad[] = {
        {"scene Lab\ninclude nowhere.scn\n", ":2: include nowhere.scn: cannot read the scenario file"},
        {"scene Lab\n\ninclude self.scn\n", ":3: include self.scn: the file includes itself"},
        {"include\n", ":1: include: expected 1 argument (FILE), got 0"},
    };
    for (const Case& c : bad) {
        // The file has to be called self.scn, as that is the name the second row includes.
        std::string file = dir.write("self.scn", c.text);
        ToolResult r = run({file});
        EXPECT_EQ(r.code, 2) << c.text << r.output;
        EXPECT_NE(r.output.find(file + c.message), std::string::npos) << c.text << r.output;
    }
}

TEST(ScenarioRunner, SoundExpectationsSeeWhatStartedSinceThePreviousOnes) {
    ScratchFolder dir;
    std::string file = dir.write("sound.scn",
                                 "scene Lab\n"
                                 "press key_spot\n"
                                 "press zoom            # nothing in hand: only the click\n"
                                 "expect sound itemget\n"
                                 "expect sound click    # one window for the pair\n"
                                 "press zoom\n"
                                 "expect sound click\n"
                                 "expect nosound itemget  # the pick-up was before the last check\n"
                                 "press key_spot       # gone: nothing plays\n");
    ToolResult r = run({file});
    EXPECT_EQ(r.code, 1) << r.output;  // key_spot is gone: the last line fails
    EXPECT_NE(r.output.find(file + ":9: press key_spot: key_spot is not on screen (no object key_spot)"),
              std::string::npos)
        << r.output;
}

TEST(ScenarioRunner, RestartKeepsOnlyTheProgressFile) {
    ScratchFolder dir;
    // Before the restart main2 is stored and the key is in hand. Afterwards main2 is still 1, the
    // hand is empty, and a reloaded Lab has the key back in its place with the icon hidden.
    std::string file = dir.write("restart.scn",
                                 "store main2 1\n"
                                 "scene Lab\n"
                                 "press key_spot\n"
                                 "press key_icon\n"
                                 "expect hand 1\n"
                                 "restart\n"
                                 "expect store main2 1\n"
                                 "expect hand none\n"
                                 "scene Lab\n"
                                 "expect shown key_here\n"
                                 "expect hidden key_icon\n"
                                 "expect hand none\n");
    ToolResult r = run({file});
    EXPECT_EQ(r.code, 0) << r.output;

    // Every file starts on an empty progress file of its own.
    std::string fresh = dir.write("fresh.scn", "expect store main2 0\n");
    // The first file stores main2 as 1, and the second, run straight after it by the same command,
    // has to find 0.
    ToolResult again = run({file, fresh});
    EXPECT_EQ(again.code, 0) << again.output;
}

TEST(ScenarioRunner, ScreenSizeAndLanguageComeFromTheOptions) {
    ScratchFolder dir;
    // A wide phone: bars left and right, and presses still land through the viewport.
    std::string wide = dir.write("wide.scn",
                                 "scene Lab\n"
                                 "expect shown caption_jp\n"
                                 "expect hidden caption_en\n"
                                 "tap 1650 1005          # the zoom button, nothing in hand\n"
                                 "expect sound click\n"
                                 "press move_desk_door\n"
                                 "expect camera 20 0\n");
    // The reference screen is 1920 wide, so at 2340x1080 the bars take (2340 - 1920) / 2 = 210 px
    // on each side. Taps are given in reference coordinates: x = 1650 lands at 1860 on this
    // screen. The language shows the caption caption_jp and hides caption_en.
    ToolResult r = run({wide}, {"--size", "2340x1080", "--lang", "ja"});
    EXPECT_EQ(r.code, 0) << r.output;

    // A bad size, a language the tool doesn't take and an unknown option all end with 2, though
    // the scenario file itself is good.
    EXPECT_EQ(run({wide}, {"--size", "big"}).code, 2);
    EXPECT_EQ(run({wide}, {"--lang", "fr"}).code, 2);
    EXPECT_EQ(run({wide}, {"--fast"}).code, 2);
    // A scenario file that can't be read counts as malformed input, so it gives 2 and not the 1 of
    // a failed step.
    ToolResult missing = run({dir.path() + "/none.scn"});
    EXPECT_EQ(missing.code, 2) << missing.output;
    EXPECT_NE(missing.output.find("none.scn: cannot read the scenario file"), std::string::npos) << missing.output;
}

TEST(ScenarioRunner, ShotDrawsTheScreenBesideTheScenarioFile) {
    ScratchFolder dir;
    // The picture's path is taken from the scenario's folder, not from where the tool was started.
    // The pictures folder doesn't exist yet, so the tool has to create it.
    std::string file = dir.write("shot.scn",
                                 "scene Lab\n"
                                 "press option_button\n"
                                 "shot pictures/options.png\n");
    ToolResult r = run({file});
    EXPECT_EQ(r.code, 0) << r.output;
    std::ifstream png(dir.path() + "/pictures/options.png", std::ios::binary);
    // Filled with zeros, so that a missing or too short file fails the comparison instead of
    // comparing leftover memory.
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with one byte that isn't a letter, followed by the letters PNG, hence the
    // step of one.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
}  // namespace sr::test
