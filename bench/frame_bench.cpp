// Frame cost: one World::step (presses, updates, sequences, fade) and one
// software draw of the whole screen at 1920 x 1080, on each scene.
//
// The room benches run Room 1 as a player leaves it mid-play: an item in
// hand, so the backdrop tinter lights a slot, and timed sequences waiting.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/flags/flags.h"
#include "offscreen.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The points of every hotspot that takes a press on the first screen.
std::vector<sr::Vec2> hotspots(sr::World& w) {
    std::vector<sr::Vec2> points;
    w.for_each_object([&](sr::GameObject& o) {
        sr::Vec2 p;
        if (o.shown() && w.press_point(o, p) && w.hit_test(p) == &o) points.push_back(p);
    });
    return points;
}

void load(sr::World& w, const std::string& scene, benchmark::State& state) {
    if (!w.load_scene(scene)) state.SkipWithError(("cannot load " + scene).c_str());
    w.step(kFrame);
}

// The hotspots of every view of a room: the camera is put on each view in
// turn (the children of the room's "room" group) and what takes a press there
// is noted.
struct ViewPresses {
    sr::Vec3 camera;
    std::vector<sr::Vec2> points;
};
std::vector<ViewPresses> every_view(sr::World& w) {
    std::vector<ViewPresses> views;
    sr::Camera* cam = w.main_camera();
    sr::GameObject* room = w.find("room");
    if (!cam || !room) return views;
    sr::Vec3 home = cam->object().world_position();
    for (const auto& view : room->children()) {
        sr::Vec3 at = view->world_position();
        sr::Vec3 c{at.x, at.y, home.z};
        cam->object().set_local_position(c);
        views.push_back({c, hotspots(w)});
    }
    cam->object().set_local_position(home);
    return views;
}

// `in_play`: the pen (item 1) in hand, so the tinter lights a slot, and
// every half second the hotspots of the next view pressed, so press flashes,
// lock wheels and the other timed sequences are pending in most frames.
void BM_ScriptPass(benchmark::State& state, const std::string& scene, bool in_play) {
    sr::headless::Kit kit;
    sr::ScriptRegistry registry = sr::game_registry();
    sr::World w(kit.services(), registry, sr::Assets{sr::bench::game_assets()});
    load(w, scene, state);
    std::vector<ViewPresses> views = in_play ? every_view(w) : std::vector<ViewPresses>{};
    double pending = 0;
    int64_t frame = 0;
    size_t next = 0;
    for (auto _ : state) {
        if (!views.empty() && frame % 30 == 0) {
            const ViewPresses& v = views[next++ % views.size()];
            sr::frame::FlagManager::instance(w).set(1, true);
            w.main_camera()->object().set_local_position(v.camera);
            for (sr::Vec2 p : v.points) w.press(p);
        }
        w.step(kFrame);
        pending += static_cast<double>(w.sequence_count());
        ++frame;
        if (in_play && w.scene_name() != scene) {
            state.PauseTiming();
            load(w, scene, state);
            views = every_view(w);
            state.ResumeTiming();
        }
    }
    state.counters["sequences"] = frame ? pending / static_cast<double>(frame) : 0;
}

void BM_Draw1080(benchmark::State& state, const std::string& scene) {
    sr::bench::Surface out(1920, 1080);
    sr::bench::DrawnWorld d(out);
    load(d.world, scene, state);
    d.draw();  // pictures rasterised and cached: the steady cost of a frame
    for (auto _ : state) d.draw();
}

}  // namespace

BENCHMARK_CAPTURE(BM_ScriptPass, Title, std::string("Title"), false);
BENCHMARK_CAPTURE(BM_ScriptPass, RoomSelect, std::string("RoomSelect"), false);
BENCHMARK_CAPTURE(BM_ScriptPass, Room1OP, std::string("Room1OP"), false);
BENCHMARK_CAPTURE(BM_ScriptPass, Room1, std::string("Room1"), false);
BENCHMARK_CAPTURE(BM_ScriptPass, Room1_in_play, std::string("Room1"), true);
BENCHMARK_CAPTURE(BM_Draw1080, Title, std::string("Title"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Draw1080, Room1, std::string("Room1"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
