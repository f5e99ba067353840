/*
 * Plays the scenario files named on the command line one after another and prints an ok or FAIL
 * line for each, then the totals. The files share one set of options, while the map of size faults
 * is cleared per file. With --sizes, a hook run before a press collects the faults, and they turn
 * an otherwise passing file into a failed one.
 */
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/scenario_options.h"
#include "tool/scenario.h"
#include "tool/sizes.h"

namespace sr::tool {

int run_main(const CommandLine& line) {
    RunOptions options;
    options.assets = line.value("--assets", SIXROOMS_ASSET_DIR);
    for (const std::string& problem : {line.size("--size", options.width, options.height),
                                       line.language("--lang", options.language)})
        if (!problem.empty()) return line.usage_error(problem);
    const std::vector<std::string>& files = line.words();
    if (files.empty()) return line.usage_error("no scenario file named");

    std::vector<std::string> problems;
    options.settings = read_settings(options.assets, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "warning: %s\n", p.c_str());

    // --sizes: before each press, every press area on screen must suit a
    // finger (lint's rule, for the states a walkthrough reaches).
    std::map<std::string, int> small;  // each fault, and the line before which it was first seen
    if (line.has("--sizes")) {
        options.strict = true;
        options.on_press = [&](const World& w, const GameObject*, Vec2, int at) {
            for (std::string& f : press_faults_now(w)) small.emplace(std::move(f), at);
        };
    }

    int passed = 0, failed = 0, worst = kPassed;
    for (const std::string& f : files) {
        small.clear();
        int rc = run_scenario_file(f, options, std::cerr);
        for (const auto& [fault, at] : small) std::fprintf(stderr, "%s (on screen before %s:%d)\n", fault.c_str(), f.c_str(), at);
        if (rc == kPassed && !small.empty()) rc = kFailed;
        std::cerr.flush();
        if (rc == kPassed) {
            ++passed;
            std::printf("ok   %s\n", f.c_str());
        } else {
            ++failed;
            std::printf("FAIL %s\n", f.c_str());
            // The exit code is the numerically largest result, so a later file that passes cannot
            // hide an earlier failure.
            if (rc > worst) worst = rc;
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return worst;
}

}  // namespace sr::tool
