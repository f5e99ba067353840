/*
 * Reads the options, loads the settings once, then plays the named scenario files one after
 * another with the same options. A file that fails does not stop the ones after it. The reasons
 * for a failure go to stderr, while the ok and FAIL lines and the closing tally go to stdout.
 */
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tool/commands.h"
#include "tool/scenario_options.h"
#include "tool/scenario.h"

namespace sr::tool {

int run_main(int argc, char** argv) {
    static const char* kUsage = "usage: sixrooms-tool run [--assets DIR] [--size WxH] [--lang ja|en] SCENARIO...\n";
    RunOptions options;
    options.assets = SIXROOMS_ASSET_DIR;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        if (a == "--assets" || a == "--size" || a == "--lang") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sixrooms-tool run: %s needs a value\n%s", a.c_str(), kUsage);
                return kMalformed;
            }
            value = argv[++i];
        } else if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "sixrooms-tool run: unknown option %s\n%s", a.c_str(), kUsage);
            return kMalformed;
        } else {
            // A lone '-' also lands here as a file name, since the option test wants more than one
            // character. The continue skips the value handling below, whose last branch would take
            // the name for a language.
            files.push_back(a);
            continue;
        }
        std::string problem;
        if (a == "--assets") options.assets = value;
        else if (a == "--size") problem = parse_size(value, options.width, options.height);
        else problem = parse_language(value, options.language);
        if (!problem.empty()) {
            std::fprintf(stderr, "sixrooms-tool run: %s\n", problem.c_str());
            return kMalformed;
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return kMalformed;
    }

    std::vector<std::string> problems;
    options.settings = read_settings(options.assets, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "warning: %s\n", p.c_str());

    int passed = 0, failed = 0, worst = kPassed;
    for (const std::string& f : files) {
        int rc = run_scenario_file(f, options, std::cerr);
        std::cerr.flush();
        if (rc == kPassed) {
            ++passed;
            std::printf("ok   %s\n", f.c_str());
        } else {
            ++failed;
            std::printf("FAIL %s\n", f.c_str());
            // The exit code is the largest result met, not the last: a file that passes after a
            // failing one leaves it as it is.
            if (rc > worst) worst = rc;
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return worst;
}

}  // namespace sr::tool
