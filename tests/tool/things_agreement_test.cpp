// The runner and the monkey check after every frame that every view shows
// each thing in one state. Following keeps a script's show or hide in step;
// hiding a group that holds a picture does not, and is what they catch.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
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

// The sheet: the room's views where they lie, then a row of the views each
// changing press touched; a run that fails still leaves what it drew.
TEST(ThingAgreement, TheSheetDrawsEveryViewAndARowPerPressThatChangedAThing) {
    ScratchFolder dir;
    // The cover hides only what is off by then: one row, for the opening.
    std::string play = dir.write("play.scn", "scene Agree\nwait 0.2\npress open_chest\nwait 0.2\npress hide_cover\n");
    std::string png = dir.path() + "/sheet.png";
    ToolResult r = run_tool({"sheet", "--assets", kThings, "Agree", png, play});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("sheet: 1 row of changed views"), std::string::npos) << r.output;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << r.output;
    // Two views side by side (384 x 216 each, 4 apart), a labelled grid row and a captioned row.
    EXPECT_EQ(s->w, 2 * 388 + 4);
    EXPECT_EQ(s->h, 4 + (20 + 216 + 4) + (20 + 20 + 216 + 4));
    SDL_FreeSurface(s);

    // Views that disagree fail the run as `run` does, and the sheet shows them.
    std::string bad = dir.write("bad.scn", "scene Agree\npress hide_cover\n");
    std::filesystem::remove(png);
    ToolResult b = run_tool({"sheet", "--assets", kThings, "Agree", png, bad});
    EXPECT_EQ(b.code, 1) << b.output;
    EXPECT_NE(b.output.find(bad + ":2: " + kDisagrees), std::string::npos) << b.output;
    EXPECT_NE(b.output.find("sheet: 1 row of changed views"), std::string::npos) << b.output;
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace sr::test
