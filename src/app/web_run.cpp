/*
 * Plays one scenario in the browser page: the name is checked, the settings and the storage folder
 * go into the run options, the runner plays the file, and its status is printed and returned. The
 * summary line waits for the page's file system to sync, so it can appear after run_scenario has
 * returned.
 */
#ifdef __EMSCRIPTEN__
#include "app/web_run.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tool/scenario.h"

namespace sr::web {

namespace {

// The address names the file, so only a packed scenario's own name will do.
bool packed_scenario_name(const std::string& f) {
    const std::string folder = "tests/scenarios/", ext = ".scn";
    // The size must exceed both parts together, so NAME has at least one character.
    if (f.size() <= folder.size() + ext.size() || f.compare(0, folder.size(), folder) != 0 ||
        f.compare(f.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    // NAME may hold no dot or slash, so "../" cannot lead out of the folder.
    for (size_t i = folder.size(); i < f.size() - ext.size(); ++i) {
        char c = f[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

}  // namespace

int run_scenario(const char* file) {
    if (!packed_scenario_name(file)) {
        std::printf("sixrooms: ?run= takes tests/scenarios/NAME.scn, not \"%s\"\n0 passed, 1 failed\n", file);
        return tool::kMalformed;
    }
    tool::RunOptions options;
    options.assets = SIXROOMS_ASSET_DIR;
    std::vector<std::string> problems;
    options.settings = tool::read_settings(options.assets, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "warning: %s\n", p.c_str());
    // The string is the caller's to release with SDL_free; on null, data_folder keeps its default.
    if (char* pref = SDL_GetPrefPath("sixrooms", "sixrooms")) {
        options.data_folder = pref;
        SDL_free(pref);
    }
    std::string path = std::string("/") + file;  // packed beside /assets
    int rc = tool::run_scenario_file(path, options, std::cerr);
    std::printf("%s %s\n", rc == tool::kPassed ? "ok  " : "FAIL", file);
    std::fflush(stdout);
    // UTF8ToString copies the text at once, so the later callback does not need this string alive.
    std::string summary = rc == tool::kPassed ? "1 passed, 0 failed" : "0 passed, 1 failed";
    // The summary comes once the progress is in the page's storage.
    EM_ASM({
        var line = UTF8ToString($0);
        FS.syncfs(false, function(err) { if (err) console.error('storage: ' + err); console.log(line); });
    }, summary.c_str());
    return rc;
}

}  // namespace sr::web
#endif
