// Room load and press to picture, on the real scene files and the real
// renderer (offscreen, 1920 x 1080). Prints "row" lines for tools/bench.sh.
//
//   sixrooms-scene-bench [--runs N]
//
// Room load is World::load_scene plus the first draw, which rasterises the
// pictures the first view shows: with no picture cache (a first run), with
// the disk cache of an earlier run (a new run entering the room), and with
// the textures still in memory (coming back to the room in the same run).
#include "measure.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "offscreen.h"
#include "platform/scene_yaml.h"

namespace fs = std::filesystem;
using sr::bench::Clock;

namespace {

using sr::bench::median;
using sr::bench::row;
using sr::bench::since;

std::string fresh_folder() { return sr::bench::fresh_folder("sixrooms-scene-bench"); }

struct LoadTimes {
    std::vector<double> cold, disk, memory, file_only, tree_fast, tree_slow;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One load of `scene` in a new world: ms for load_scene + first draw.
double load_and_draw(sr::bench::DrawnWorld& d, const std::string& scene) {
    auto t = Clock::now();
    if (!d.world.load_scene(scene)) {
        std::fprintf(stderr, "scene-bench: %s does not load: %s\n", scene.c_str(),
                     d.kit.log.errors().empty() ? "?" : d.kit.log.errors().back().c_str());
        std::exit(1);
    }
    d.draw();
    return since(t) * 1000;
}

// Frames from a press to a drawn, changed picture, for every hotspot that
// takes a press on the scene's first screen; the worst one, and how many
// answered at all within `cap` frames.
struct PressFigures {
    int worst = 0, answered = 0, silent = 0;
    std::vector<double> ms;  // wall time of the press frame plus its draw
    std::string worst_name;
};

PressFigures press_to_picture(sr::bench::Surface& out, const std::string& scene, int cap) {
    PressFigures f;
    // One drawer for every press, so the pictures a press brings up were
    // seen before (as in play, where the room's pictures are cached).
    sr::bench::DrawnWorld d(out);
    auto fresh = [&] {
        d.world.load_scene(scene);
        d.world.step(1.0 / 60);
        d.draw();
    };
    fresh();
    std::vector<std::string> spots;
    d.world.for_each_object([&](sr::GameObject& o) {
        sr::Vec2 p;
        if (o.shown() && d.world.press_point(o, p) && d.world.hit_test(p) == &o) spots.push_back(o.path());
    });
    for (int pass = 0; pass < 2; ++pass) {  // the first pass warms the pictures
        for (const std::string& name : spots) {
            fresh();
            sr::GameObject* o = d.world.find(name);
            sr::Vec2 p;
            if (!o || !d.world.press_point(*o, p)) continue;
            uint64_t before = d.world.visual_version();
            auto t = Clock::now();
            d.world.press(p);
            int frames = 0;
            bool changed = false;
            while (frames < cap && !changed) {
                d.world.step(1.0 / 60);
                ++frames;
                changed = d.world.visual_version() != before;
            }
            if (changed) d.draw();  // the frame that shows it
            if (pass == 0) continue;
            if (!changed) {
                ++f.silent;
                continue;
            }
            if (frames == 1) f.ms.push_back(since(t) * 1000);
            ++f.answered;
            if (frames > f.worst) f.worst = frames, f.worst_name = name;
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));

    std::vector<std::string> scenes;
    for (auto& e : fs::directory_iterator(sr::bench::game_assets() + "/scenes"))
        if (e.path().extension() == ".yaml") scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());

    sr::bench::Surface out(1920, 1080);
    if (!out.renderer) {
        std::fprintf(stderr, "scene-bench: no software renderer: %s\n", SDL_GetError());
        return 1;
    }

    for (const std::string& scene : scenes) {
        LoadTimes t;
        for (int i = 0; i < runs; ++i) {
            std::string cache = fresh_folder();
            {
                sr::bench::DrawnWorld d(out, cache);
                t.cold.push_back(load_and_draw(d, scene));
                while (d.renderer.pictures().flush_one()) {
                }  // the game writes these while idle
            }
            {
                sr::bench::DrawnWorld d(out, cache);
                t.disk.push_back(load_and_draw(d, scene));
                if (i == 0)
                    std::fprintf(stderr, "scene-bench: %s's first draw reads %d pictures from the disk cache\n",
                                 scene.c_str(), d.renderer.pictures().from_disk());
                t.memory.push_back(load_and_draw(d, scene));
                auto f = Clock::now();
                d.world.load_scene(scene);
                t.file_only.push_back(since(f) * 1000);
            }
            // The scene's own text to a tree (its prefabs are read once a run).
            std::string text = slurp(sr::bench::game_assets() + "/scenes/" + scene + ".yaml");
            auto f = Clock::now();
            sr::yaml::read(text);
            t.tree_fast.push_back(since(f) * 1000);
            f = Clock::now();
            sr::yaml::read_slow(text);
            t.tree_slow.push_back(since(f) * 1000);
            fs::remove_all(cache);
        }
        row("room load " + scene + ", no picture cache", median(t.cold), "ms", "-");
        row("room load " + scene + ", disk picture cache", median(t.disk), "ms", "25");
        row("room load " + scene + ", pictures in memory", median(t.memory), "ms", "25");
        row("room load " + scene + ", scene file alone", median(t.file_only), "ms", "-");
        row("scene file " + scene + " to a tree, libyaml", median(t.tree_fast), "ms", "-");
        row("scene file " + scene + " to a tree, yaml-cpp (as before)", median(t.tree_slow), "ms", "-");
    }

    for (const std::string& scene : scenes) {
        PressFigures f = press_to_picture(out, scene, 120);
        row("press to picture " + scene + " (worst of " + std::to_string(f.answered) + " hotspots)", f.worst,
            "frames", "2");
        if (!f.ms.empty()) row("press to picture " + scene + ", step + draw", median(f.ms), "ms", "-");
        if (f.worst > 2) std::fprintf(stderr, "scene-bench: slowest press in %s: %s\n", scene.c_str(), f.worst_name.c_str());
        if (f.silent) std::fprintf(stderr, "scene-bench: %d hotspots of %s changed nothing in 2 s\n", f.silent, scene.c_str());
    }
    return 0;
}
