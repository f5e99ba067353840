// shot: renders one view of a scene to a PNG, with no display: a headless
// world, SDL's software renderer drawing into memory.
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/program.h"
#include "platform/sdl/render.h"
#include "tool/scenario.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/commands.h"
#include "tool/scenario_options.h"

namespace sr::tool {

namespace {

// Turns a command line into one PNG. shot_main checks the arguments first and returns before
// building anything if they are wrong; it then reads the settings, loads the scene into a headless
// program, runs a few frames, moves the camera if asked and renders the world. What stops the run
// goes through fail, which prints the reason and gives exit status 1. Settings problems, and
// errors still in the log after a successful render, are printed as warnings and leave the status
// at 0.
constexpr const char* kUsage =
    "usage: sixrooms-tool shot SCENE [--camera X Y] [--size WxH] [--lang ja|en] [--assets DIR] OUT.png\n";

int fail(const std::string& why) {
    std::fprintf(stderr, "sixrooms-tool shot: %s\n", why.c_str());
    return 1;
}

// The whole word must be one finite number: an empty word leaves end at s, "3px" leaves text
// behind, and "nan", "inf" or an overflowing "1e99" fail isfinite. out is written even when the
// result is false.
bool parse_float(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end != s && *end == '\0' && std::isfinite(out);
}

}  // namespace

int shot_main(int argc, char** argv) {
    // No display needed: draw into memory, play into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 keeps a value already in the environment, here and for the video driver,
    // so a caller can still pick another driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string scene, out, assets = SIXROOMS_ASSET_DIR;
    int w = 1920, h = 1080;
    Language lang = Language::English;
    bool has_camera = false;
    float cx = 0, cy = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Whether n more words follow the option at i: with i = 3 and n = 2, argc must be at least
        // 6.
        auto value = [&](int n) { return i + n < argc; };
        std::string problem;
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--camera") {
            if (!value(2) || !parse_float(argv[i + 1], cx) || !parse_float(argv[i + 2], cy))
                return fail(std::string("--camera needs two numbers X Y\n") + kUsage);
            has_camera = true;
            // Steps over both numbers, so a negative coordinate such as -3 is not taken for an
            // unknown option.
            i += 2;
        } else if (a == "--size" || a == "--lang" || a == "--assets") {
            if (!value(1)) return fail(a + " needs a value\n" + kUsage);
            std::string v = argv[++i];
            if (a == "--size") problem = parse_size(v, w, h);
            else if (a == "--lang") problem = parse_language(v, lang);
            else assets = v;
        } else if (a.size() > 1 && a[0] == '-') {
            return fail("unknown option " + a + "\n" + kUsage);
        } else if (scene.empty()) {
            scene = a;
        } else if (out.empty()) {
            out = a;
        } else {
            return fail("one scene and one picture, got also " + a + "\n" + kUsage);
        }
        if (!problem.empty()) return fail(problem);
    }
    if (scene.empty() || out.empty()) return fail(std::string("a scene and an output picture are needed\n") + kUsage);
    // The length check asks for at least one character before ".png" and keeps size() - 4 from
    // wrapping round on a short name. The comparison is case-sensitive, so "a.PNG" is refused.
    if (out.size() < 5 || out.compare(out.size() - 4, 4, ".png") != 0) return fail(out + ": the picture must end in .png");

    headless::ProgramOptions options;
    options.width = w;
    options.height = h;
    options.language = lang;
    std::vector<std::string> problems;
    options.settings = read_settings(assets, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "warning: %s\n", p.c_str());
    ScriptRegistry registry = game_registry();
    headless::Program program(registry, assets, options);
    World& world = program.world;
    headless::Kit& kit = program.kit;
    if (!world.load_scene(scene)) {
        for (const std::string& e : kit.log.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        return fail("scene " + scene + " could not be loaded");
    }
    // A few frames, so start() of every script and the screen fit have run.
    program.frames(3);
    if (has_camera) {
        Camera* cam = world.main_camera();
        if (!cam) return fail("scene " + scene + " has no camera to place");
        Vec3 p = cam->object().world_position();
        // Adds the distance still to go in the world to the local position, since the camera may
        // hang under a parent: at world x 20 with X = 25, local x grows by 5. z keeps its value.
        cam->object().set_local_position(cam->object().local_position() + Vec3{cx - p.x, cy - p.y, 0});
    }
    std::string error;
    if (!sdl::render_to_png(world, out, &error)) return fail(error);
    // Pictures that could not be drawn show as checks; say which.
    for (const std::string& e : kit.log.errors()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return 0;
}

}  // namespace sr::tool
