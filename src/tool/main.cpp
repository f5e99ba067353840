/*
 * Finds the command named by the first argument in a table, reads the remaining arguments with
 * that row's options and hands the result to the row's function, whose return value becomes the
 * exit code. Help and faults in the line are dealt with here, so a command starts only on a line
 * that was read without fault.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tool/command_line.h"
#include "tool/commands.h"

namespace {

using sr::tool::CommandLine;
using sr::tool::OptionSpec;

// Every command: its name, its arguments as usage shows them, what it is
// for, the options it takes (each with its number of values), its code.
struct CommandRow {
    const char* name;
    // Only printed, never parsed: a change to options must be made here by hand as well.
    const char* args;
    const char* what;
    std::vector<OptionSpec> options;
    int (*main)(const CommandLine&);
};

// The options that several rows share with one meaning; --seed stays in its rows, being a number
// for monkey and a folder for presses.
const OptionSpec kAssets{"--assets", 1}, kSize{"--size", 1}, kLang{"--lang", 1};

const CommandRow kCommands[] = {
    {"run", "[--assets DIR] [--size WxH] [--lang ja|en] [--sizes] SCENARIO...",
     "play scenario files headlessly (--sizes: check before each press that what is on screen suits a finger)",
     {kAssets, kSize, kLang, {"--sizes", 0}}, sr::tool::run_main},
    {"lint", "[--assets DIR] [SCENE...]", "check scene files (all when none named)", {kAssets}, sr::tool::lint_main},
    {"shot", "[--assets DIR] SCENE [--camera X Y] [--size WxH] [--lang ja|en] OUT.png", "render a view to a picture",
     {kAssets, {"--camera", 2}, kSize, kLang}, sr::tool::shot_main},
    {"monkey", "[--assets DIR] [--seed S] [--events N] [--walkthroughs DIR] [--every-exit]",
     "play on from the rooms' walkthroughs at random, check invariants, count the exits",
     {kAssets, {"--seed", 1}, {"--events", 1}, {"--walkthroughs", 1}, {"--every-exit", 0}}, sr::tool::monkey_main},
    {"dump", "[--assets DIR] SCENE", "print what a scene builds, fields as bound", {kAssets}, sr::tool::dump_main},
    {"presses", "[--assets DIR] [--seed DIR] SCENARIO", "list a scenario's presses, for the bench",
     {kAssets, {"--seed", 1}}, sr::tool::presses_main},
    {"sheet", "[--assets DIR] SCENE OUT.png [SCENARIO]", "every view on one sheet, and the views each press changed",
     {kAssets}, sr::tool::sheet_main},
};

int usage() {
    std::string text = "usage: sixrooms-tool COMMAND ...\n";
    for (const CommandRow& c : kCommands) {
        std::string line = std::string("  ") + c.name + " " + c.args;
        // Pads to column 72 so the descriptions line up. The dump row has 27 characters and grows
        // to 72; the monkey row has 83 and gets just one space.
        line.resize(std::max<size_t>(line.size() + 1, 72), ' ');
        text += line + c.what + "\n";
    }
    std::fputs(text.c_str(), stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string name = argv[1];
    for (const CommandRow& c : kCommands) {
        if (name != c.name) continue;
        // The command's own line, from its name on.
        CommandLine line(c.name, c.args, c.options, argc - 1, argv + 1);
        // Asked before the fault, so a line with both --help and an unknown option still prints
        // the help and exits with 0.
        if (line.help()) {
            std::fputs(line.usage().c_str(), stdout);
            return 0;
        }
        if (!line.fault().empty()) return line.usage_error(line.fault());
        return c.main(line);
    }
    // No row matched; --help without a command ends here too, with the list on stderr and exit
    // code 2.
    return usage();
}
