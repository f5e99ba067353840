// lint: builds every scene in strict mode in a throwaway world and reports
// each fault as file:line: what is wrong.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/hints/hints.h"
#include "platform/colour_symbols.h"
#include "platform/headless/program.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/scenario.h"
#include "tool/sizes.h"
#include "tool/things.h"

namespace fs = std::filesystem;

namespace sr::tool {

namespace {

// The room's hint table: every step in both languages, every condition on
// objects that are there, no step done before the player has done anything,
// and only the last (the door) without a condition.
std::vector<std::string> hint_faults(World& w) {
    std::vector<std::string> out;
    const auto& steps = w.hints();
    if (steps.empty()) {
        if (w.find_script<frame::Hint_button>())
            out.push_back(w.scene_name() + ": the scene has a hint button but no hints");
        return out;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const HintStep& s = steps[i];
        std::string at = s.file + ":" + std::to_string(s.line) + ": hint step " + std::to_string(i + 1) + ": ";
        auto need = [&](const std::string& text, const char* key) {
            if (text.empty()) out.push_back(at + "no '" + key + "' line");
        };
        need(s.en, "en");
        need(s.ja, "ja");
        need(s.en2, "en2");
        need(s.ja2, "ja2");
        if (s.done.empty() && i + 1 < steps.size()) out.push_back(at + "only the last step (the door) goes without 'done'");
        bool readable = true;
        for (const HintCondition& c : s.done)
            if (std::string p = frame::hint_condition_problem(w, c); !p.empty()) {
                out.push_back(s.file + ":" + std::to_string(c.line) + ": hint step " + std::to_string(i + 1) + ": " + p);
                readable = false;
            }
        if (readable && frame::hint_done(w, s)) out.push_back(at + "already done when the room starts");
    }
    return out;
}

struct Target {
    std::string assets;
    std::string scene;  // relative to assets/scenes, without .yaml
    std::string shown;  // as the maker named it
    std::string root_shown = "assets";  // the assets folder as the maker wrote it
};

// A scene is named ("Room1") or given as a file inside an assets folder's
// scenes/ ("assets/scenes/Room1.yaml").
bool resolve(const std::string& arg, const std::string& assets, bool assets_given, Target& t, std::string& why) {
    t.shown = arg;
    if (assets_given) t.root_shown = assets;
    bool is_file = arg.size() > 5 && arg.compare(arg.size() - 5, 5, ".yaml") == 0;
    if (!is_file) {
        t.assets = assets;
        t.scene = arg;
        return true;
    }
    std::error_code ec;
    fs::path file = fs::weakly_canonical(arg, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        why = arg + ": no such scene file";
        return false;
    }
    fs::path root;
    if (assets_given) root = fs::weakly_canonical(assets, ec);
    else if (file.parent_path().filename() == "scenes") {
        root = file.parent_path().parent_path();
        fs::path typed = fs::path(arg).parent_path().parent_path();
        t.root_shown = typed.empty() ? "." : typed.string();
    }
    else {
        why = arg + ": a scene file lies in an assets folder's scenes/ (or name the folder with --assets)";
        return false;
    }
    fs::path rel = file.lexically_relative(root / "scenes");
    if (rel.empty() || *rel.begin() == "..") {
        why = arg + ": not inside " + (root / "scenes").string();
        return false;
    }
    t.assets = root.string();
    t.scene = rel.replace_extension().generic_string();
    return true;
}

// Every fault of one scene; none when it is clean.
std::vector<std::string> lint_scene(const Target& t, const ScriptRegistry& registry, const Settings& settings) {
    headless::ProgramOptions options;
    options.settings = settings;
    options.strict = true;
    std::vector<std::string> faults, errors, views;
    {
        headless::Program program(registry, t.assets, options);
        if (program.world.load_scene(t.scene)) {
            program.frames(1);  // start() runs too: a script that throws there is a fault
            // A colour piece whose colour has no shape would leave a colour-blind player guessing.
            program.world.for_each_object([&](GameObject& o) {
                const Sprite* sp = o.sprite();
                if (!sp || !sp->colour_piece() || symbol_for(sp->colour())) return;
                char c[96];
                std::snprintf(c, sizeof c, "(%g, %g, %g)", sp->colour().r, sp->colour().g, sp->colour().b);
                faults.push_back(t.root_shown + "/scenes/" + t.scene + ".yaml: " + o.name() +
                                 ": a colour piece starts in the colour " + c + ", which has no symbol");
            });
            // Every view shows each thing from one drawing, and no arrow hides a hotspot.
            views = thing_faults(program.world);
            for (std::string& f : arrow_faults(program.world)) views.push_back(std::move(f));
            for (std::string& f : hint_faults(program.world)) views.push_back(std::move(f));
            for (std::string& f : size_faults(program.world)) views.push_back(std::move(f));
        } else if (program.kit.log.errors().empty()) {
            faults.push_back(t.root_shown + "/scenes/" + t.scene + ".yaml: the scene did not load");
        }
        errors = program.kit.log.errors();
        errors.insert(errors.end(), views.begin(), views.end());
    }
    for (const std::string& e : errors) {
        // A failed load is one entry with a line per fault. Loader faults name
        // their file (under "assets/": say which folder that is) and line; a
        // script's own fault names its object, so add the file.
        std::stringstream lines(e);
        std::string msg;
        while (std::getline(lines, msg)) {
            if (t.root_shown != "assets")
                for (size_t at = 0; (at = msg.find("assets/scenes/", at)) != std::string::npos;) {
                    if (at > 0 && msg[at - 1] != '(' && msg[at - 1] != ' ') {
                        at += 7;
                        continue;
                    }
                    msg.replace(at, 6, t.root_shown);
                    at += t.root_shown.size() + 1;
                }
            bool located = msg.find(".yaml:") != std::string::npos;
            faults.push_back(located ? msg : t.root_shown + "/scenes/" + t.scene + ".yaml: " + msg);
        }
    }
    return faults;
}

}  // namespace

int lint_main(const CommandLine& line) {
    std::string assets = line.value("--assets", SIXROOMS_ASSET_DIR);
    bool assets_given = line.has("--assets");
    const std::vector<std::string>& args = line.words();

    int faults = 0, faulty = 0;
    std::vector<Target> targets;
    if (args.empty()) {
        fs::path dir = fs::path(assets) / "scenes";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            std::fprintf(stderr, "%s: no scenes folder\n", dir.string().c_str());
            return 1;
        }
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".yaml")
                targets.push_back({assets, e.path().stem().string(), e.path().stem().string(),
                                   assets_given ? assets : "assets"});
        std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.scene < b.scene; });
    } else {
        for (const std::string& a : args) {
            Target t;
            std::string why;
            if (resolve(a, assets, assets_given, t, why)) {
                targets.push_back(t);
            } else {
                std::fprintf(stderr, "%s\n", why.c_str());
                ++faults;
                ++faulty;
            }
        }
    }

    // A bad settings file is a fault too: the game would run on defaults there.
    ScriptRegistry registry = game_registry();
    std::map<std::string, Settings> settings_of;  // read once per assets folder
    auto settings_for = [&](const std::string& root) -> const Settings& {
        if (auto it = settings_of.find(root); it != settings_of.end()) return it->second;
        std::vector<std::string> problems;
        const Settings& s = settings_of[root] = read_settings(root, problems);
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        faults += static_cast<int>(problems.size());
        return s;
    };

    std::set<std::string> said;  // a prefab's fault shows in every scene that includes it: say it once
    for (const Target& t : targets) {
        std::vector<std::string> problems = lint_scene(t, registry, settings_for(t.assets));
        if (problems.empty()) continue;
        ++faulty;
        for (const std::string& p : problems) {
            if (!said.insert(p).second) continue;
            std::fprintf(stderr, "%s\n", p.c_str());
            ++faults;
        }
    }
    size_t named = args.empty() ? targets.size() : args.size();
    std::printf("lint: %zu scene%s checked, %d with faults, %d fault%s\n", named, named == 1 ? "" : "s", faulty,
                faults, faults == 1 ? "" : "s");
    return faults ? 1 : 0;
}

}  // namespace sr::tool
