// The runner and the monkey check after every frame that every view shows
// each thing in one state. Following keeps a script's show or hide in step;
// hiding a group that holds a picture does not, and is what they catch.
#include <gtest/gtest.h>

#include <string>

#include "tool_process.h"

namespace sr::test {
namespace {

const std::string kThings = std::string(SIXROOMS_TEST_FIXTURES) + "/things";
const std::string kDisagrees =
    "thing 'chest' disagrees between views: view (0, 0) view_main: shows 'shut' (chest_shut); "
    "view (1, 0) view_chest: hides 'shut' (near_shut under 'cover')";

TEST(ThingAgreement, TheRunnerFailsAtTheCommandAfterWhichTheViewsDisagree) {
    ScratchFolder dir;
    // The script shows the close-up's open chest; the room's follows.
    std::string ok = dir.write("ok.scn", "scene Agree\npress open_chest\nexpect shown chest_open\nexpect hidden near_shut\n");
    // The script hides the close-up's group, and with it the chest there, alone.
    std::string bad = dir.write("bad.scn", "scene Agree\nwait 0.5\npress hide_cover\nwait 1\n");
    ToolResult pass = run_tool({"run", "--assets", kThings, ok});
    EXPECT_EQ(pass.code, 0) << pass.output;
    ToolResult fail = run_tool({"run", "--assets", kThings, bad});
    EXPECT_EQ(fail.code, 1) << fail.output;
    EXPECT_NE(fail.output.find(bad + ":3: " + kDisagrees), std::string::npos) << fail.output;
}

TEST(ThingAgreement, TheMonkeyFailsOnAViewThatDisagrees) {
    ToolResult r = run_tool({"monkey", "--seed", "1", "--events", "5000", "--assets", kThings});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(kDisagrees), std::string::npos) << r.output;
}

}  // namespace
}  // namespace sr::test
