// sixrooms-tool monkey: presses at random through the whole game and checks,
// after every event, what must always hold. A run is reproducible from its seed.
//
// Random presses alone almost never solve a room, so most of a run starts
// from a room's walkthrough (tests/scenarios/roomN_walkthrough.scn) played
// to a random step, the last ones included, and presses at random from
// there: the exits, the exit fade and the later rooms get their share.
// Progress goes to the real progress file in a temporary folder; saves,
// erasures and restarts (a new program reading that file) are among the
// events. The report says, per room, how often the monkey left it through
// its door.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/flags/flags.h"
#include "frame/navigation/navigation.h"
#include "platform/headless/program.h"
#include "platform/sdl/file_store.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/scenario.h"
#include "tool/things.h"

namespace fs = std::filesystem;

namespace sr::tool {

namespace {

using Values = std::map<std::string, int>;

Values read_file(const std::string& folder) {
    std::ifstream in(folder + "/progress.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.empty()) return {};
    auto v = sdl::FileStore::parse(text);
    return v ? *v : Values{{"<damaged>", 1}};
}

// The progress file, watched: the game only ever writes 1, every save puts
// on disk exactly what the game holds, and between erasures no key that
// reached the disk disappears from it.
class WatchedStore : public Store {
public:
    WatchedStore(const std::string& folder, Values& on_disk, int& erasures)
        : folder_(folder), inner_(folder, log_), on_disk_(on_disk), erasures_(erasures) {
        values_ = read_file(folder_);
        // A new program reads back what the last one saved.
        if (values_ != on_disk_) fault_ = "a restart read back " + text(values_) + ", not the saved " + text(on_disk_);
    }
    int get(const std::string& key) const override { return inner_.get(key); }
    void set(const std::string& key, int value) override {
        if (value != 1) fault_ = "progress key " + key + " written as " + std::to_string(value);
        inner_.set(key, value);
        values_[key] = value;
    }
    bool save() override {
        bool ok = inner_.save();
        ++saves;
        if (!ok) fault_ = "a save failed on a sound disk";
        Values now = read_file(folder_);
        if (now != values_) fault_ = "the progress file holds " + text(now) + " after saving " + text(values_);
        for (auto& [k, v] : on_disk_)
            if (!now.count(k)) fault_ = "progress key " + k + " lost from the progress file";
        on_disk_ = now;
        return ok;
    }
    void delete_all() override {
        inner_.delete_all();
        values_.clear();
        ++erasures_;
        on_disk_ = read_file(folder_);
        if (!on_disk_.empty()) fault_ = "the progress file holds " + text(on_disk_) + " after an erasure";
    }
    SaveStatus save_status() const override { return inner_.save_status(); }

    std::string fault() const {
        if (!fault_.empty()) return fault_;
        return log_.errors().empty() ? "" : "the progress file said: " + log_.errors().front();
    }
    size_t keys() const { return values_.size(); }
    int saves = 0;

private:
    static std::string text(const Values& v) {
        std::string s = "{";
        for (auto& [k, x] : v) s += (s.size() > 1 ? " " : "") + k + "=" + std::to_string(x);
        return s + "}";
    }
    std::string folder_;
    headless::CollectingLog log_;
    sdl::FileStore inner_;
    Values values_;
    Values& on_disk_;
    int& erasures_;
    std::string fault_;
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

// "Room3" -> 3; 0 for any other scene.
int room_of(const std::string& scene) {
    if (scene.size() != 5 || scene.compare(0, 4, "Room") != 0 || scene[4] < '1' || scene[4] > '6') return 0;
    return scene[4] - '0';
}

// A room's walkthrough: the commands that act (its expectations are the
// scenario runner's business).
struct Walk {
    int room = 0;
    std::string file;
    std::vector<Command> steps;
};

std::vector<Walk> read_walks(const std::string& dir, std::string& problem) {
    std::vector<Walk> walks;
    for (int room = 1; room <= 6; ++room) {
        std::string file = dir + "/room" + std::to_string(room) + "_walkthrough.scn";
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        Scenario sc = read_scenario(file);
        if (!sc.errors.empty()) {
            problem = sc.errors.front().file + ":" + std::to_string(sc.errors.front().line) + ": " +
                      sc.errors.front().message;
            return {};
        }
        Walk w{room, file, {}};
        for (Command& c : sc.commands)
            if (c.verb != "expect" && c.verb != "shot") w.steps.push_back(std::move(c));
        if (!w.steps.empty()) walks.push_back(std::move(w));
    }
    return walks;
}

class Monkey {
public:
    Monkey(uint64_t seed, std::string assets, std::vector<Walk> walks, std::string folder)
        : seed_(seed), assets_(std::move(assets)), walks_(std::move(walks)), folder_(std::move(folder)),
          scenes_(scene_names(assets_)), rng_(seed) {}

    int run(long events);
    // The rooms (of those with a walkthrough) never left through their door at random.
    std::string never_left() const {
        std::string s;
        for (const Walk& w : walks_)
            if (!exits_[w.room]) s += (s.empty() ? "Room" : ", Room") + std::to_string(w.room);
        return s;
    }

private:
    size_t pick(size_t n) { return static_cast<size_t>(rng_() % n); }
    World& world() { return program_->world; }

    // The program ends (everything but the progress file goes) and a new
    // one starts on the title, reading that file.
    void restart() {
        program_.reset();
        if (store_) saves_ += store_->saves;
        store_.reset();
        store_ = std::make_unique<WatchedStore>(folder_, on_disk_, erasures_);
        program_ = std::make_unique<headless::Program>(registry_, assets_, headless::ProgramOptions{}, store_.get());
        agreement_ = Agreement{};
        program_->after_frame = [this](World& w) {
            if (disagreement_.empty()) disagreement_ = agreement_.check(w);
        };
        world().load_scene("Title");
        ++restarts_;
    }

    GameObject* unique(const std::string& name) {
        if (name.find('/') != std::string::npos) return world().find(name);
        GameObject* found = nullptr;
        int n = 0;
        world().for_each_object([&](GameObject& o) {
            if (o.name() == name && !n++) found = &o;
        });
        return n == 1 ? found : nullptr;
    }

    // One walkthrough step as the scenario runner plays it; a failure text
    // when it cannot be played (the walkthrough no longer fits the scene).
    std::string replay(const Command& c);
    // One random event; what it did, for the exit count.
    enum class Did { pressed, loaded, restarted, stored };
    Did random_event();
    std::string check();

    uint64_t seed_;
    std::string assets_;
    std::vector<Walk> walks_;
    std::string folder_;
    std::vector<std::string> scenes_;
    std::mt19937_64 rng_;
    ScriptRegistry registry_ = game_registry();
    Values on_disk_;
    int erasures_ = 0;
    std::unique_ptr<WatchedStore> store_;
    std::unique_ptr<headless::Program> program_;  // after the store it writes to
    Agreement agreement_;       // every view shows each thing in one state,
    std::string disagreement_;  // after every frame: the first that does not
    int restarts_ = -1, sessions_ = 0, saves_ = 0;
    long replayed_ = 0;
    int exits_[7] = {}, replay_exits_[7] = {}, starts_[7] = {};
};

std::string Monkey::replay(const Command& c) {
    auto press_at = [&](const std::string& name, int times) -> std::string {
        GameObject* o = unique(name);
        Vec2 p;
        if (!o || !o->shown() || !world().press_point(*o, p) || world().hit_test(p) != o)
            return c.verb + " " + name + ": not on screen to press";
        for (int i = 0; i < times; ++i) world().press(p);
        program_->frames();
        return "";
    };
    const auto& a = c.args;
    if (c.verb == "scene") {
        if (!world().load_scene(a[0])) return "scene " + a[0] + " did not load";
        program_->frames();
    } else if (c.verb == "press") {
        return press_at(a[0], 1);
    } else if (c.verb == "double") {
        return press_at(a[0], 2);
    } else if (c.verb == "tap") {
        world().press(world().view_map().from_reference({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])}));
        program_->frames();
    } else if (c.verb == "wait") {
        program_->frames(static_cast<int>(std::lround(c.numbers[0] * 60)));
    } else if (c.verb == "goto" || c.verb == "camera") {
        Camera* cam = world().main_camera();
        if (!cam) return c.verb + ": no main camera";
        float x = 0, y = 0;
        if (c.verb == "camera") {
            x = static_cast<float>(c.numbers[0]), y = static_cast<float>(c.numbers[1]);
        } else {
            GameObject* o = unique(a[0]);
            if (!o) return "goto " + a[0] + ": no such object";
            Vec3 p = o->world_position();
            x = frame::kViewStepX * std::round(p.x / frame::kViewStepX);
            y = frame::kViewStepY * std::round(p.y / frame::kViewStepY);
        }
        GameObject& co = cam->object();
        Vec3 at = co.world_position(), local = co.local_position();
        co.set_local_position({local.x + (x - at.x), local.y + (y - at.y), local.z});
    } else if (c.verb == "hand") {
        auto& flags = frame::FlagManager::instance(world());
        flags.ResetFlags();
        if (a[0] != "none") {
            int k = std::isdigit(static_cast<unsigned char>(a[0][0])) ? std::atoi(a[0].c_str())
                                                                      : registry_.item_index(world().scene_name(), a[0]);
            if (k < 0) return "hand " + a[0] + ": no such item";
            flags.set(k, true);
        }
        program_->frames();
    } else if (c.verb == "store") {
        store_->set(a[0], static_cast<int>(c.numbers[0]));
        store_->save();
    } else if (c.verb == "restart") {
        restart();
    } else {
        return "the monkey does not know the verb '" + c.verb + "'";
    }
    return "";
}

Monkey::Did Monkey::random_event() {
    World& w = world();
    // Erasing progress is one button among many; pressed as often as the
    // rest it would leave the store empty and the "no key lost" check idle.
    auto spare_progress = [&](Vec2 p) {
        GameObject* o = w.hit_test(p);
        if (!o) return false;
        for (auto& s : o->scripts())
            if (!s->destroyed() && s->kind() == "Reset_data") return pick(50) != 0;
        return false;
    };
    // Per ten thousand: what ends a room's play (a load, a restart, an
    // erasure) is rare, or a room would seldom be played to its door.
    unsigned roll = static_cast<unsigned>(pick(10000));
    if (roll < 6500) {
        // A hotspot that is on screen, pressed at its centre as a player would.
        std::vector<GameObject*> spots;
        w.for_each_object([&](GameObject& o) {
            bool pressable = (o.hit_area() && o.hit_area()->enabled()) || (o.image() && o.image()->press_target());
            if (pressable && o.shown()) spots.push_back(&o);
        });
        Vec2 p;
        if (!spots.empty() && w.press_point(*spots[pick(spots.size())], p) && !spare_progress(p)) w.press(p);
        program_->frames();
    } else if (roll < 8500) {
        Vec2 p{static_cast<float>(pick(w.device().screen_width())), static_cast<float>(pick(w.device().screen_height()))};
        if (!spare_progress(p)) w.press(p);
        program_->frames();
    } else if (roll < 9930) {
        program_->frames(static_cast<int>(1 + pick(90)));
    } else if (roll < 9960) {
        w.load_scene(scenes_[pick(scenes_.size())]);
        program_->frames();
        return Did::loaded;
    } else if (roll < 9975) {
        restart();  // the player quits and comes back
        return Did::restarted;
    } else if (roll < 9995) {
        store_->save();  // the platform saves on its own (leaving the app)
        return Did::stored;
    } else {
        store_->delete_all();
        return Did::stored;
    }
    return Did::pressed;
}

std::string Monkey::check() {
    World& now = world();
    int in_hand = 0;
    for (bool f : frame::FlagManager::instance(now).flags) in_hand += f;
    if (in_hand > 1) return std::to_string(in_hand) + " selection flags true";
    if (!now.sequences_owned_by_live_scripts()) return "a sequence runs on a destroyed object";
    if (std::string f = store_->fault(); !f.empty()) return f;
    if (!disagreement_.empty()) return disagreement_;
    return "";
}

int Monkey::run(long events) {
    on_disk_ = read_file(folder_);
    restart();
    auto fail = [&](long e, const std::string& what) {
        std::fprintf(stderr, "monkey: seed %llu, event %ld: %s (scene %s)\n", static_cast<unsigned long long>(seed_), e,
                     what.c_str(), world().scene_name().c_str());
        return 1;
    };

    long session_left = 0;
    std::string last = world().scene_name();
    bool tainted = false;  // the scene was changed by the monkey, not the game
    for (long e = 0; e < events; ++e) {
        if (session_left-- <= 0 && !walks_.empty()) {
            // A new session: a new program, a room's walkthrough to a random
            // step, then random play. A third of the sessions stop anywhere,
            // a third in the last sixth of the walkthrough and a third in its
            // last eight steps, so that random presses reach the door too.
            restart();
            const Walk& walk = walks_[static_cast<size_t>(sessions_++) % walks_.size()];
            const size_t n = walk.steps.size();
            const size_t tail[] = {n, std::max<size_t>(1, n / 6), std::min<size_t>(n, 8)};
            size_t steps = n + 1 - (1 + pick(tail[pick(3)]));
            ++starts_[walk.room];
            std::string at = world().scene_name();
            for (size_t i = 0; i < steps; ++i) {
                const Command& c = walk.steps[i];
                if (std::string why = replay(c); !why.empty())
                    return fail(e, walk.file + ":" + std::to_string(c.line) + ": the walkthrough does not replay: " + why);
                ++replayed_;
                if (std::string f = check(); !f.empty())
                    return fail(e, f + " (replaying " + walk.file + ":" + std::to_string(c.line) + ")");
                if (room_of(at) && world().scene_name() == "RoomSelect") ++replay_exits_[room_of(at)];
                at = world().scene_name();
            }
            last = world().scene_name();
            tainted = false;
            session_left = 150 + static_cast<long>(pick(600));
        }
        Did did = random_event();
        if (did == Did::loaded || did == Did::restarted) {
            // A door's fade still under way would land somewhere the door did not lead from.
            tainted = true;
        } else if (room_of(last) && world().scene_name() == "RoomSelect" && !tainted) {
            ++exits_[room_of(last)];  // only a door leads from a room to the select screen
        }
        if (world().scene_name() != last) {
            last = world().scene_name();
            if (!world().fade().active) tainted = false;
        }
        if (std::string f = check(); !f.empty()) return fail(e, f);
    }

    std::printf("monkey: seed %llu, %ld events (and %ld walkthrough steps in %d sessions), %d restarts, %d saves, "
                "%d erasures, keys %zu: all invariants held\n",
                static_cast<unsigned long long>(seed_), events, replayed_, sessions_, restarts_,
                store_->saves + saves_, erasures_, store_->keys());
    std::printf("monkey: seed %llu, left by the door at random:", static_cast<unsigned long long>(seed_));
    for (int room : {1, 2, 6, 3, 4, 5}) std::printf(" Room%d %d", room, exits_[room]);
    std::printf(" (in the walkthroughs:");
    for (int room : {1, 2, 6, 3, 4, 5}) std::printf(" %d", replay_exits_[room]);
    std::printf("; sessions per room:");
    for (int room : {1, 2, 6, 3, 4, 5}) std::printf(" %d", starts_[room]);
    std::printf(")\n");
    return 0;
}

}  // namespace

int monkey_main(const CommandLine& line) {
    long long seed_given = 1, events_given = 10000;
    std::string assets = line.value("--assets", default_assets());
    std::string walkthroughs = line.value("--walkthroughs", "");
    const bool every_exit = line.has("--every-exit");
    for (const std::string& problem :
         {line.whole("--seed", seed_given, 0, INT64_MAX), line.whole("--events", events_given, 0, 1000000000)})
        if (!problem.empty()) return line.usage_error(problem);
    if (!line.words().empty()) return line.usage_error("unexpected " + line.words()[0]);
    const uint64_t seed = static_cast<uint64_t>(seed_given);
    const long events = static_cast<long>(events_given);
    if (scene_names(assets).empty()) {
        std::fprintf(stderr, "monkey: no scenes in %s/scenes\n", assets.c_str());
        return 2;
    }
    if (walkthroughs.empty()) walkthroughs = (fs::path(assets).parent_path() / "tests" / "scenarios").string();
    std::string problem;
    std::vector<Walk> walks = read_walks(walkthroughs, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "monkey: %s\n", problem.c_str());
        return 2;
    }

    std::string tmpl = (fs::temp_directory_path() / "sixrooms-monkey-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "monkey: cannot make a folder for the progress file\n");
        return 2;
    }
    int rc = 0;
    {
        // A player part-way through the game, so there is progress to lose.
        headless::CollectingLog log;
        sdl::FileStore first(tmpl, log);
        for (const char* k : {"main2", "main6", "main3"}) first.set(k, 1);
        first.save();
    }
    {
        Monkey monkey(seed, assets, std::move(walks), tmpl);
        rc = monkey.run(events);
        if (rc == 0 && every_exit && !monkey.never_left().empty()) {
            std::fprintf(stderr, "monkey: seed %llu: never left through the door at random: %s\n",
                         static_cast<unsigned long long>(seed), monkey.never_left().c_str());
            rc = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    return rc;
}

}  // namespace sr::tool
