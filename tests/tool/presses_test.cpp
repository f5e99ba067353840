// `presses`: the listing the bench replays in the game's window. A wrong
// point, scene or wait there sends the replay astray, so they are checked
// against a short play of the fixture scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tool_process.h"

namespace sr::test {
namespace {

// Runs the tool's presses command on scenario files written to a scratch folder and compares the
// tab-separated listing it prints. The first test plays a scenario that works and checks the rows
// as well as the progress file written for the replay. The second checks that a refused or failing
// scenario lists no press at all, with exit code 2 for a refusal and 1 for a play that fails.
const std::string kAssets = std::string(SIXROOMS_TEST_FIXTURES) + "/assets";

TEST(PressListing, ListsEachPressWithItsSceneDesignPointKindAndTheWaitsAfterIt) {
    ScratchFolder dir;
    // The last column of the listing is a line number in this text, so adding or removing a line
    // here shifts the expected rows.
    std::string file = dir.write("play.scn",
                                 "store seen 1\n"
                                 "scene Hall\n"
                                 "press option_button\n"
                                 "wait 0.25\n"
                                 "wait 0.5\n"
                                 "expect shown canvas5\n"
                                 "press option_back      # the panel's dimmed back, no script\n"
                                 "press close_option\n"
                                 "tap 1820 1005\n"
                                 "press close_option\n"
                                 "press lab_button\n"
                                 "wait 1.5\n"
                                 "expect scene Lab\n"
                                 "press move_desk_door\n");
    std::string seed = dir.path() + "/home/data";
    ToolResult r = run_tool({"presses", "--assets", kAssets, "--seed", seed, file});
    ASSERT_EQ(r.code, 0) << r.output;
    const char* want =
        "start\tHall\n"
        "press\tHall\t1820.0\t1005.0\toption_button\tOpen_option\t0.75\t3\n"
        "press\tHall\t960.0\t540.0\toption_back\tbackdrop\t0\t7\n"
        "press\tHall\t1400.0\t260.0\tclose_option\tClose_option\t0\t8\n"
        "press\tHall\t1820.0\t1005.0\toption_button\tOpen_option\t0\t9\n"  // the tap, through the hit test
        "press\tHall\t1400.0\t260.0\tclose_option\tClose_option\t0\t10\n"
        "press\tHall\t1480.0\t1005.0\tlab_button\tRoomSelect\t1.5\t11\n"
        "press\tLab\t1824.0\t540.0\tmove_desk_door\tMove_right\t0\t14\n";
    // The listing is searched for as one block, so an extra row or a changed order fails too.
    EXPECT_NE(r.output.find(want), std::string::npos) << r.output;

    // The replay starts from the progress the scenario starts with, in the game's own file.
    std::ifstream progress(seed + "/progress.txt");
    std::stringstream text;
    text << progress.rdbuf();
    // The leading line break makes sure the key is exactly "seen" and not the end of a longer
    // name.
    EXPECT_NE(text.str().find("\nseen=1\n"), std::string::npos) << text.str();
}

TEST(PressListing, RefusesWhatAReplayCannotDoAndListsNoPlayThatFailed) {
    ScratchFolder dir;
    struct Case {
        const char* text;
        int code;
        const char* message;
    };
    // store is refused after the scene line but accepted before it, as the play above shows,
    // because there it sets the starting progress. The last row has nothing forbidden in it; it is
    // played and fails its expectation, hence code 1.
    const Case cases[] = {
        {"scene Hall\ngoto key_spot\n", 2, ":2: goto: a player cannot do this"},
        {"scene Hall\npress option_button\nhand 1\n", 2, ":3: hand: a player cannot do this"},
        {"scene Hall\nstore seen 1\n", 2, ":2: store: a player cannot do this"},
        {"press option_button\n", 2, ":1: press: a player cannot do this"},
        {"# nothing to play\n", 2, ": no scene line to start the replay from"},
        {"scene Hall\npress option_button\nexpect hidden canvas5\n", 1, ":3: expected canvas5 hidden, got shown"},
    };
    for (const Case& c : cases) {
        std::string file = dir.write("bad.scn", c.text);
        ToolResult r = run_tool({"presses", "--assets", kAssets, file});
        EXPECT_EQ(r.code, c.code) << c.text << r.output;
        EXPECT_NE(r.output.find(file + c.message), std::string::npos) << c.text << r.output;
        // The tab matters: the messages themselves contain "press:", while a listed press has a
        // tab after the word.
        EXPECT_EQ(r.output.find("press\t"), std::string::npos) << c.text << r.output;
    }
}

}  // namespace
}  // namespace sr::test
