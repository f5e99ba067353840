#include <cstdio>
#include <cstring>

#include "tool/commands.h"

namespace {
int usage() {
    std::fputs(
        "usage: sixrooms-tool COMMAND ...\n"
        "  run [--assets DIR] [--size WxH] [--lang ja|en] SCENARIO...  play scenario files headlessly\n"
        "  lint [--assets DIR] [SCENE...]                               check scene files (all when none named)\n"
        "  shot SCENE [--camera X Y] [--size WxH] [--lang ja|en] OUT.png render a view to a picture\n"
        "  monkey --seed S --events N                                   press at random, check invariants\n"
        "  dump [--assets DIR] SCENE                                    print what a scene builds, fields as bound\n"
        "  presses [--assets DIR] [--seed DIR] SCENARIO                 list a scenario's presses, for the bench\n"
        "  sheet [--assets DIR] SCENE OUT.png [SCENARIO]                every view on one sheet, and the views each press changed\n",
        stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const char* cmd = argv[1];
    // Each command sees its own arguments from argv[1] on.
    if (!std::strcmp(cmd, "run")) return sr::tool::run_main(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "lint")) return sr::tool::lint_main(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "shot")) return sr::tool::shot_main(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "monkey")) return sr::tool::monkey_main(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "dump")) return sr::tool::dump_main(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "presses")) return sr::tool::presses_main(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "sheet")) return sr::tool::sheet_main(argc - 1, argv + 1);
    return usage();
}
