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
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/scenario_options.h"

namespace sr::tool {

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "sixrooms-tool shot: %s\n", why.c_str());
    return 1;
}

}  // namespace

int shot_main(const CommandLine& line) {
    // No display needed: draw into memory, play into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string assets = line.value("--assets", SIXROOMS_ASSET_DIR);
    int w = 1920, h = 1080;
    Language lang = Language::English;
    std::vector<float> camera;
    for (const std::string& problem : {line.size("--size", w, h), line.language("--lang", lang),
                                       line.numbers("--camera", camera)})
        if (!problem.empty()) return line.usage_error(problem);
    const bool has_camera = camera.size() == 2;
    const float cx = has_camera ? camera[0] : 0, cy = has_camera ? camera[1] : 0;
    if (line.words().size() != 2)
        return line.usage_error("a scene and an output picture are needed, got " + std::to_string(line.words().size()) +
                                " words");
    const std::string& scene = line.words()[0];
    const std::string& out = line.words()[1];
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
        cam->object().set_local_position(cam->object().local_position() + Vec3{cx - p.x, cy - p.y, 0});
    }
    std::string error;
    if (!sdl::render_to_png(world, out, &error)) return fail(error);
    // Pictures that could not be drawn show as checks; say which.
    for (const std::string& e : kit.log.errors()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return 0;
}

}  // namespace sr::tool
