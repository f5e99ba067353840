// sixrooms-tool's commands read their lines one way: an unknown option, a
// missing value or a bad number is a usage error (exit 2) naming the fault
// and showing the command's usage, which lists every option it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_process.h"

namespace sr::test {
namespace {

// Runs the tool once per row and checks three things: exit code 2, the message right after the
// tool's name, and the command's usage line. The usage column holds just the start of that line,
// so options added further along don't break a row.
TEST(ToolCommandLine, AFaultyLineIsAUsageErrorThatSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
        const char* usage;
    };
    // In the '-3' row the tool has to take -3 as the value of --events, not as another option, or
    // the message would differ. In the first --camera row '1' and 'x' are the two values and
    // out.png is left as the picture; in the second one word is left, hence 'needs 2 values'.
    const Case cases[] = {
        {{"monkey", "--seed", "abc"}, "monkey: --seed: expected a whole number", "monkey [--assets DIR] [--seed S]"},
        {{"monkey", "--events", "-3"}, "monkey: --events: expected a whole number from 0", "monkey [--assets DIR]"},
        {{"monkey", "--events"}, "monkey: --events needs a value", "monkey [--assets DIR]"},
        {{"shot", "Room1", "--camera", "1", "x", "out.png"}, "shot: --camera: 'x' is not a number", "shot [--assets DIR]"},
        {{"shot", "Room1", "--camera", "1"}, "shot: --camera needs 2 values", "shot [--assets DIR]"},
        {{"shot", "Room1"}, "shot: a scene and an output picture are needed", "shot [--assets DIR]"},
        {{"run", "--fast", "a.scn"}, "run: unknown option --fast", "run [--assets DIR]"},
        {{"run", "--size", "big", "a.scn"}, "run: --size: expected WxH", "run [--assets DIR]"},
        {{"run"}, "run: no scenario file named", "run [--assets DIR]"},
        {{"dump"}, "dump: one scene, got 0", "dump [--assets DIR] SCENE"},
        {{"presses", "a.scn", "b.scn"}, "presses: one scenario, got 2", "presses [--assets DIR] [--seed DIR]"},
        {{"sheet", "Room1"}, "sheet: a scene, an output picture", "sheet [--assets DIR]"},
    };
    for (const Case& c : cases) {
        ToolResult r = run_tool(c.args);
        // The arguments joined by spaces, printed on a failure to show which row it was.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(r.code, 2) << line << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("sixrooms-tool ") + c.message), std::string::npos) << line << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("usage: sixrooms-tool ") + c.usage), std::string::npos) << line << "\n"
                                                                                                   << r.output;
    }
}

TEST(ToolCommandLine, HelpShowsTheCommandsUsageAndNoCommandListsThemAll) {
    ToolResult help = run_tool({"shot", "--help"});
    EXPECT_EQ(help.code, 0) << help.output;
    EXPECT_NE(help.output.find("usage: sixrooms-tool shot [--assets DIR] SCENE [--camera X Y]"), std::string::npos)
        << help.output;
    // 'fly' is no command, so no single usage fits: the exit code is still 2 and the output lists
    // the commands instead.
    ToolResult none = run_tool({"fly"});
    EXPECT_EQ(none.code, 2);
    // The line break, two spaces and closing space tie each match to an entry of the list, so a
    // command's name inside other text doesn't count.
    for (const char* c : {"run", "lint", "shot", "monkey", "dump", "presses", "sheet"})
        EXPECT_NE(none.output.find(std::string("\n  ") + c + " "), std::string::npos) << c << "\n" << none.output;
}

}  // namespace
}  // namespace sr::test
