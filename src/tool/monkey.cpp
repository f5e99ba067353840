// sixrooms-tool monkey: presses at random through the whole game and checks,
// after every event, what must always hold. A run is reproducible from its seed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/flags/flags.h"
#include "platform/headless/program.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/things.h"

namespace fs = std::filesystem;

namespace sr::tool {

namespace {

// The progress store, watched: between erasures a key never disappears and
// the game only ever writes 1.
class WatchedStore : public Store {
public:
    int get(const std::string& key) const override { return inner_.get(key); }
    void set(const std::string& key, int value) override {
        if (value != 1) fault_ = "progress key " + key + " written as " + std::to_string(value);
        inner_.set(key, value);
    }
    bool save() override { return inner_.save(); }
    void delete_all() override {
        inner_.delete_all();
        ++erasures_;
    }
    const std::string& fault() const { return fault_; }
    std::map<std::string, int> snapshot() const { return inner_.saved(); }
    int erasures() const { return erasures_; }

private:
    headless::MemoryStore inner_;
    std::string fault_;
    int erasures_ = 0;
};

std::string default_assets() {
#ifdef SIXROOMS_ASSET_DIR
    return SIXROOMS_ASSET_DIR;
#else
    return "assets";
#endif
}

std::vector<std::string> scene_names(const std::string& assets) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(assets + "/scenes", ec))
        if (e.path().extension() == ".yaml") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int monkey_main(const CommandLine& line) {
    long long seed_given = 1, events_given = 10000;
    std::string assets = line.value("--assets", default_assets());
    for (const std::string& problem :
         {line.whole("--seed", seed_given, 0, INT64_MAX), line.whole("--events", events_given, 0, 1000000000)})
        if (!problem.empty()) return line.usage_error(problem);
    if (!line.words().empty()) return line.usage_error("unexpected " + line.words()[0]);
    const uint64_t seed = static_cast<uint64_t>(seed_given);
    const long events = static_cast<long>(events_given);

    ScriptRegistry registry = game_registry();
    std::vector<std::string> scenes = scene_names(assets);
    if (scenes.empty()) {
        std::fprintf(stderr, "monkey: no scenes in %s/scenes\n", assets.c_str());
        return 2;
    }
    std::mt19937_64 rng(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };

    WatchedStore store;
    // A player part-way through the game, so there is progress to lose;
    // each restart after an erasure starts from such a player again.
    auto some_progress = [&] {
        for (const char* k : {"main2", "main6", "main3"}) store.set(k, 1);
        store.save();
    };
    some_progress();
    std::unique_ptr<headless::Program> run;
    Agreement agreement;       // every view shows each thing in one state,
    std::string disagreement;  // after every frame: the first that does not
    auto start = [&](std::unique_ptr<headless::Program>& r) {
        r.reset();  // the program ends before the next starts
        r = std::make_unique<headless::Program>(registry, assets, headless::ProgramOptions{}, &store);
        agreement = Agreement{};
        r->after_frame = [&](World& w) {
            if (disagreement.empty()) disagreement = agreement.check(w);
        };
        r->world.load_scene("Title");
    };
    start(run);

    auto fail = [&](long e, const std::string& what) {
        std::fprintf(stderr, "monkey: seed %llu, event %ld: %s (scene %s)\n", static_cast<unsigned long long>(seed), e,
                     what.c_str(), run->world.scene_name().c_str());
        return 1;
    };

    // Erasing progress is one button among many; pressed as often as the
    // rest it would leave the store empty and the "no key lost" check idle.
    auto spare_progress = [&](World& w, Vec2 p) {
        GameObject* o = w.hit_test(p);
        if (!o) return false;
        for (auto& s : o->scripts())
            if (!s->destroyed() && s->kind() == "Reset_data") return pick(50) != 0;
        return false;
    };

    std::map<std::string, int> saved = store.snapshot();
    int erasures = 0;
    for (long e = 0; e < events; ++e) {
        World& w = run->world;
        unsigned roll = static_cast<unsigned>(pick(100));
        if (roll < 50) {
            // A hotspot that is on screen, pressed at its centre as a player would.
            std::vector<GameObject*> spots;
            w.for_each_object([&](GameObject& o) {
                bool pressable = (o.hit_area() && o.hit_area()->enabled()) || (o.image() && o.image()->press_target());
                if (pressable && o.shown()) spots.push_back(&o);
            });
            Vec2 p;
            if (!spots.empty() && w.press_point(*spots[pick(spots.size())], p) && !spare_progress(w, p)) w.press(p);
            run->frames();
        } else if (roll < 80) {
            Vec2 p{static_cast<float>(pick(w.device().screen_width())),
                   static_cast<float>(pick(w.device().screen_height()))};
            if (!spare_progress(w, p)) w.press(p);
            run->frames();
        } else if (roll < 96) {
            run->frames(static_cast<int>(1 + pick(90)));
        } else if (roll < 99) {
            w.load_scene(scenes[pick(scenes.size())]);
            run->frames();
        } else {
            if (store.snapshot().empty()) some_progress();
            start(run);  // the program ends and starts again on the same store
        }

        World& now = run->world;
        int in_hand = 0;
        for (bool f : frame::FlagManager::instance(now).flags) in_hand += f;
        if (in_hand > 1) return fail(e, std::to_string(in_hand) + " selection flags true");
        if (!now.sequences_owned_by_live_scripts()) return fail(e, "a sequence runs on a destroyed object");
        if (!store.fault().empty()) return fail(e, store.fault());
        if (!disagreement.empty()) return fail(e, disagreement);
        auto after = store.snapshot();
        if (store.erasures() == erasures) {
            for (auto& [k, v] : saved)
                if (!after.count(k)) return fail(e, "progress key " + k + " lost");
        }
        erasures = store.erasures();
        saved = std::move(after);
    }
    std::printf("monkey: seed %llu, %ld events, last scene %s, keys %zu, erasures %d: all invariants held\n",
                static_cast<unsigned long long>(seed), events, run->world.scene_name().c_str(), saved.size(), erasures);
    return 0;
}

}  // namespace sr::tool
