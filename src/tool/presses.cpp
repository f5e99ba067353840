// `presses SCENARIO`: plays a scenario headlessly and lists every press it
// makes, where on the 1920x1080 design frame it lands, what takes it and the
// waits that follow, so the bench can replay the same play in the real game's
// window and time each press from outside.
//
//   start <TAB> SCENE
//   press <TAB> SCENE <TAB> X <TAB> Y <TAB> NAME <TAB> KIND <TAB> WAIT <TAB> LINE
//
// KIND is the script class that answers the press (the click sound it also
// plays aside), "backdrop" for a press area with no script (a panel's dimmed
// back), "nothing" for a tap that no object takes. WAIT is the scenario's
// seconds of waiting after the press, before the next one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/script.h"
#include "platform/sdl/file_store.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/scenario.h"

namespace sr::tool {

namespace {


std::string press_kind(const GameObject* o) {
    if (!o) return "nothing";
    bool sound = false;
    for (const auto& s : o->scripts()) {
        if (s->destroyed()) continue;
        if (s->kind() == "Sound_SE") {
            sound = true;
            continue;
        }
        return s->kind();
    }
    return sound ? "Sound_SE" : "backdrop";
}

// Tabs and line ends would break the listing's columns.
std::string cell(std::string s) {
    for (char& ch : s)
        if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
    return s;
}

}  // namespace

int presses_main(const CommandLine& line) {
    RunOptions options;
    options.assets = line.value("--assets", SIXROOMS_ASSET_DIR);
    const std::string seed = line.value("--seed", "");
    if (line.words().size() != 1) return line.usage_error("one scenario, got " + std::to_string(line.words().size()));
    const std::string& file = line.words()[0];

    Scenario sc = read_scenario(file);
    if (!sc.errors.empty()) return run_scenario_file(file, options, std::cerr);  // names each bad line

    // A replay can start where the scenario starts (its progress, its first
    // scene) and then only press and wait as a player does.
    std::string start;
    std::vector<const Command*> stores;
    for (const Command& c : sc.commands) {
        if (c.verb == "expect") continue;
        if (start.empty() && c.verb == "store") {
            stores.push_back(&c);
        } else if (start.empty() && c.verb == "scene") {
            start = c.args[0];
        } else if (start.empty() || (c.verb != "press" && c.verb != "double" && c.verb != "tap" && c.verb != "wait")) {
            std::fprintf(stderr, "%s:%d: %s: a player cannot do this; a replay starts with store and scene lines, "
                         "then only presses, taps and waits\n", c.file.c_str(), c.line, c.verb.c_str());
            return kMalformed;
        }
    }
    if (start.empty()) {
        std::fprintf(stderr, "%s: no scene line to start the replay from\n", file.c_str());
        return kMalformed;
    }
    if (!seed.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(seed, ec);
        headless::CollectingLog log;
        sdl::FileStore store(seed, log);
        for (const Command* c : stores) store.set(c->args[0], static_cast<int>(c->numbers[0]));
        if (!store.save()) {
            std::fprintf(stderr, "sixrooms-tool presses: cannot write the progress file in %s\n", seed.c_str());
            return kFailed;
        }
    }

    std::vector<std::string> settings_problems;
    options.settings = read_settings(options.assets, settings_problems);
    std::string pending;  // the last press, until its waits are known
    int pending_line = 0;
    double waited = 0;
    std::ostringstream out;
    auto flush = [&] {
        if (pending.empty()) return;
        char w[32];
        std::snprintf(w, sizeof w, "%g", waited);
        out << pending << "\t" << w << "\t" << pending_line << "\n";
        pending.clear();
        waited = 0;
    };
    options.on_press = [&](const World& world, const GameObject* o, Vec2 at, int line) {
        flush();
        Vec2 ref = world.view_map().to_reference(at);
        char xy[64];
        std::snprintf(xy, sizeof xy, "%.1f\t%.1f", ref.x, ref.y);
        pending = "press\t" + cell(world.scene_name()) + "\t" + xy + "\t" + cell(o ? o->name() : "-") + "\t" +
                  cell(press_kind(o));
        pending_line = line;
    };
    options.on_wait = [&](double seconds) { waited += seconds; };
    int rc = run_scenario_file(file, options, std::cerr);
    flush();
    if (rc != kPassed) return rc;  // a listing of a play that went wrong would replay it wrong
    std::printf("start\t%s\n%s", cell(start).c_str(), out.str().c_str());
    return kPassed;
}

}  // namespace sr::tool
