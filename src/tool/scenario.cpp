#include "tool/scenario.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

#include "frame/flags/flags.h"
#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/render.h"
#include "platform/sdl/settings.h"
#include "platform/world.h"
#include "rooms/game.h"

namespace fs = std::filesystem;

namespace sr::tool {

// ------------------------------------------------------------------ parsing

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestWait = 3600;  // an hour of game time is surely a typo
constexpr size_t kMaxScenarioSize = 1 << 20;

struct Word {
    std::string text;
    size_t end;  // offset just past the word in the line
};

// The words of a line up to a comment (a word that starts with '#').
std::vector<Word> split(const std::string& line) {
    std::vector<Word> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool parse_int(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool flag_index(const std::string& s, int& out) {
    return parse_int(s, out) && out >= 0 && out < frame::FlagManager::kCount;
}

// Checks one command's arguments; empty when it is well formed.
class Checker {
public:
    explicit Checker(Command& c) : c_(c) {}

    std::string check() {
        const std::string& v = c_.verb;
        if (v == "scene" || v == "press" || v == "goto") return count(1, "NAME");
        if (v == "tap") return numbers(2, "X Y", [](const std::vector<double>& n) -> std::string {
            if (n[0] < 0 || n[0] >= 1920 || n[1] < 0 || n[1] >= 1080)
                return "tap: X Y must lie inside the 1920x1080 reference screen";
            return "";
        });
        if (v == "wait") return numbers(1, "SECONDS", [](const std::vector<double>& n) -> std::string {
            if (n[0] < 0) return "wait: SECONDS must not be negative";
            if (n[0] > kLongestWait) return "wait: SECONDS must be at most 3600";
            return "";
        });
        if (v == "camera") return numbers(2, "X Y");
        if (v == "hand") return hand();
        if (v == "store") return store_pair();
        if (v == "restart") return count(0, "");
        if (v == "shot") {
            if (auto e = count(1, "FILE.png"); !e.empty()) return e;
            const std::string& f = c_.args[0];
            if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) return "shot: the file must end in .png";
            return "";
        }
        if (v == "expect") return expectation();
        return "unknown command '" + v + "'";
    }

private:
    std::string name() const { return c_.what.empty() ? c_.verb : c_.verb + " " + c_.what; }

    std::string count(size_t n, const char* usage) const {
        if (c_.args.size() == n) return "";
        std::string want = n == 0 ? "no arguments" : std::to_string(n) + (n == 1 ? " argument" : " arguments");
        std::string msg = name() + ": expected " + want;
        if (*usage) msg += std::string(" (") + usage + ")";
        return msg + ", got " + std::to_string(c_.args.size());
    }

    template <class Extra>
    std::string numbers(size_t n, const char* usage, Extra extra) {
        if (auto e = count(n, usage); !e.empty()) return e;
        for (const std::string& a : c_.args) {
            double d;
            if (!parse_number(a, d)) return name() + ": '" + a + "' is not a number";
            c_.numbers.push_back(d);
        }
        return extra(c_.numbers);
    }
    std::string numbers(size_t n, const char* usage) {
        return numbers(n, usage, [](const std::vector<double>&) { return std::string(); });
    }

    std::string hand() {
        if (auto e = count(1, "K or none"); !e.empty()) return e;
        int k;
        if (c_.args[0] != "none" && !flag_index(c_.args[0], k))
            return name() + ": '" + c_.args[0] + "' is not an item index (0 to 127) or none";
        return "";
    }

    std::string store_pair() {
        if (auto e = count(2, "KEY VALUE"); !e.empty()) return e;
        if (!sdl::FileStore::valid_key(c_.args[0]))
            return name() + ": '" + c_.args[0] + "' is not a key (letters, digits and _)";
        int v;
        if (!parse_int(c_.args[1], v)) return name() + ": '" + c_.args[1] + "' is not a whole number";
        c_.numbers.push_back(v);
        return "";
    }

    std::string expectation() {
        if (c_.args.empty()) return "expect: expected what to expect (shown, hand, sound, ...)";
        c_.what = c_.args[0];
        c_.args.erase(c_.args.begin());
        const std::string& w = c_.what;
        if (w == "shown" || w == "hidden" || w == "gone" || w == "pressable" || w == "inert" || w == "scene" ||
            w == "sound" || w == "nosound" || w == "music")
            return count(1, w == "sound" || w == "nosound" || w == "music" ? "CLIP" : "NAME");
        if (w == "hand") return hand();
        if (w == "flag") {
            if (auto e = count(2, "K true|false"); !e.empty()) return e;
            int k;
            if (!flag_index(c_.args[0], k)) return name() + ": '" + c_.args[0] + "' is not an item index (0 to 127)";
            if (c_.args[1] != "true" && c_.args[1] != "false")
                return name() + ": expected true or false, got '" + c_.args[1] + "'";
            return "";
        }
        if (w == "store") return store_pair();
        if (w == "loads") {
            if (auto e = count(1, "N"); !e.empty()) return e;
            int n;
            if (!parse_int(c_.args[0], n) || n < 0) return name() + ": '" + c_.args[0] + "' is not a count";
            c_.numbers.push_back(n);
            return "";
        }
        if (w == "camera") return numbers(2, "X Y");
        if (w == "colour") {
            if (auto e = count(5, "NAME R G B A"); !e.empty()) return e;
            for (size_t i = 1; i < 5; ++i) {
                double d;
                if (!parse_number(c_.args[i], d)) return name() + ": '" + c_.args[i] + "' is not a number";
                c_.numbers.push_back(d);
            }
            return "";
        }
        if (w == "text") {
            if (c_.args.empty()) return name() + ": expected NAME and the text";
            return "";
        }
        return "unknown expectation '" + w + "'";
    }

    Command& c_;
};

}  // namespace

Scenario parse_scenario(const std::string& text) {
    Scenario sc;
    // Some editors start a UTF-8 file with a byte order mark.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Word> words = split(line);
        if (words.empty()) continue;
        Command c;
        c.line = number;
        c.verb = words[0].text;
        for (size_t i = 1; i < words.size(); ++i) c.args.push_back(words[i].text);
        std::string problem = Checker(c).check();
        if (!problem.empty()) {
            sc.errors.push_back({number, problem});
            continue;
        }
        if (c.verb == "expect" && c.what == "text") {
            // Everything after NAME, as written, up to a comment.
            size_t from = words[2].end, to = words.back().end;
            while (from < to && (line[from] == ' ' || line[from] == '\t')) ++from;
            c.rest = from < to ? line.substr(from, to - from) : "";
        }
        sc.commands.push_back(std::move(c));
    }
    return sc;
}

// ------------------------------------------------------------------ settings

Settings read_settings(const std::string& assets, std::vector<std::string>& problems) {
    std::string path = assets + "/settings.yaml";
    std::error_code ec;
    if (!fs::exists(path, ec)) return Settings{};  // defaults, quietly: fixture sets have none
    headless::CollectingLog log;
    Settings s = sdl::load_settings(path, log);
    problems.insert(problems.end(), log.errors().begin(), log.errors().end());
    return s;
}

// ------------------------------------------------------------------ running

namespace {

// One run of the program: services, store and world, as the game has them.
struct Program {
    Program(const RunOptions& o, const ScriptRegistry& registry, const std::string& data_folder)
        : store(data_folder, log),
          world(Services{audio, store, device, banner, log}, registry, Assets{o.assets}, o.settings) {
        log.set_echo(true);
        device.set_screen(o.width, o.height);
        device.set_language(o.language);
        audio.set_clock(&now);
    }
    void frame() {
        world.step(kFrame);
        now = world.time();
    }

    headless::RecordingAudio audio;
    headless::HeadlessDevice device;
    headless::RecordingBanner banner;
    headless::CollectingLog log;
    sdl::FileStore store;
    double now = 0;
    World world;  // last: it goes first, before the services it uses
};

// A fresh folder for one file's progress, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "sixrooms-run-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::abs(v) < 5e-7 ? 0.0 : v);
    return buf;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '\n') out += "\\n";
        else out += ch;
    }
    return out + "\"";
}

class Runner {
public:
    Runner(std::string file, const RunOptions& options, const std::string& data)
        : file_(std::move(file)), options_(options), data_(data) {
        program_ = std::make_unique<Program>(options_, registry_, data_);
    }

    // Empty when the command held; otherwise what went wrong.
    std::string exec(const Command& c) {
        bool sound = c.verb == "expect" && (c.what == "sound" || c.what == "nosound");
        if (!sound && in_sound_group_) {
            // A run of sound expectations is over: the next one looks at what comes after it.
            sound_from_ = program_->audio.events().size();
            used_.clear();
            in_sound_group_ = false;
        }
        const std::string& v = c.verb;
        if (v == "scene") return scene(c.args[0]);
        if (v == "press") return press(c.args[0]);
        if (v == "tap") return tap(c.numbers[0], c.numbers[1]);
        if (v == "wait") {
            long frames = std::lround(c.numbers[0] * 60);
            for (long i = 0; i < frames; ++i) program_->frame();
            return "";
        }
        if (v == "goto") return go_to(c.args[0]);
        if (v == "camera") return put_camera(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
        if (v == "hand") return hand(c.args[0]);
        if (v == "store") {
            program_->store.set(c.args[0], static_cast<int>(c.numbers[0]));
            return program_->store.save() ? "" : "store " + c.args[0] + ": the progress file could not be saved";
        }
        if (v == "restart") return restart();
        if (v == "shot") return shot(c.args[0]);
        return expect(c);
    }

private:
    World& world() { return program_->world; }

    struct Found {
        GameObject* obj = nullptr;
        int count = 0;
    };
    // Names a scenario uses must be unique; a path goes through the world.
    Found lookup(const std::string& name) {
        Found f;
        if (name.find('/') != std::string::npos) {
            f.obj = world().find(name);
            f.count = f.obj ? 1 : 0;
            return f;
        }
        world().for_each_object([&](GameObject& o) {
            if (o.name() != name) return;
            if (!f.obj) f.obj = &o;
            ++f.count;
        });
        return f;
    }
    // The object, or null with `why` set.
    GameObject* object(const std::string& name, std::string& why) {
        Found f = lookup(name);
        if (f.count == 0) why = "no object " + name;
        else if (f.count > 1) why = name + " names " + std::to_string(f.count) + " objects (use a path)";
        return f.count == 1 ? f.obj : nullptr;
    }

    // Empty when a press at the object's press point reaches the object itself.
    std::string press_problem(GameObject& o, const std::string& name, Vec2& at) {
        if (!o.shown()) return name + " is not on screen (hidden)";
        if (!world().press_point(o, at)) return name + " is not on screen";
        GameObject* hit = world().hit_test(at);
        if (!hit) return name + " takes no presses (its press target or hit area is off)";
        if (hit != &o) return "another object (" + hit->path() + ") takes the press";
        return "";
    }

    std::string scene(const std::string& name) {
        size_t before = program_->log.errors().size();
        if (!world().load_scene(name)) {
            const auto& errors = program_->log.errors();
            return "scene " + name + " did not load" +
                   (errors.size() > before ? ": " + errors.back() : std::string());
        }
        program_->frame();  // every script of the scene has started
        return "";
    }

    std::string press(const std::string& name) {
        std::string why;
        GameObject* o = object(name, why);
        if (!o) return "press " + name + ": " + name + " is not on screen (" + why + ")";
        Vec2 at;
        if (auto p = press_problem(*o, name, at); !p.empty()) return "press " + name + ": " + p;
        world().press(at);
        program_->frame();
        return "";
    }

    std::string tap(double x, double y) {
        Vec2 at = world().view_map().from_reference({static_cast<float>(x), static_cast<float>(y)});
        world().press(at);
        program_->frame();
        return "";
    }

    GameObject* camera_object(std::string& why) {
        Camera* cam = world().main_camera();
        if (!cam) why = "no main camera in scene " + (world().scene_name().empty() ? "(none)" : world().scene_name());
        return cam ? &cam->object() : nullptr;
    }

    std::string put_camera(float x, float y) {
        std::string why;
        GameObject* cam = camera_object(why);
        if (!cam) return "camera: " + why;
        Vec3 at = cam->world_position(), local = cam->local_position();
        cam->set_local_position({local.x + (x - at.x), local.y + (y - at.y), local.z});
        return "";
    }

    std::string go_to(const std::string& name) {
        std::string why;
        GameObject* o = object(name, why);
        if (!o) return "goto " + name + ": " + why;
        if (o->layer()) return "goto " + name + ": " + name + " lies on an on-screen layer, not in a view";
        Vec3 p = o->world_position();
        float vx = 20.0f * std::round(p.x / 20.0f), vy = 10.0f * std::round(p.y / 10.0f);
        if (auto e = put_camera(vx, vy); !e.empty()) return "goto " + name + ": " + e;
        return "";
    }

    std::string hand(const std::string& k) {
        auto& flags = frame::FlagManager::instance(world());
        flags.ResetFlags();
        if (k != "none") flags.set(std::stoi(k), true);
        program_->frame();  // as a press of the icon would
        return "";
    }

    std::string restart() {
        // The program ends: everything goes but the progress file on disk.
        program_.reset();
        program_ = std::make_unique<Program>(options_, registry_, data_);
        sound_from_ = 0;
        used_.clear();
        in_sound_group_ = false;
        return "";
    }

    std::string shot(const std::string& file) {
        fs::path out(file);
        if (out.is_relative()) out = fs::path(file_).parent_path() / out;
        std::error_code ec;
        if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
        std::string error;
        if (!sdl::render_to_png(world(), out.string(), &error)) return "shot " + file + ": " + error;
        return "";
    }

    // The selection flags, without making a flag manager just to read them.
    std::string in_hand() {
        if (!world().find_script<frame::FlagManager>()) return "none";
        auto& flags = frame::FlagManager::instance(world());
        std::string held;
        for (int k = 0; k < frame::FlagManager::kCount; ++k)
            if (flags.get(k)) held += (held.empty() ? "" : " and ") + std::to_string(k);
        return held.empty() ? "none" : held;
    }
    bool flag(int k) {
        return world().find_script<frame::FlagManager>() && frame::FlagManager::instance(world()).get(k);
    }

    std::string expect(const Command& c) {
        const std::string& w = c.what;
        const std::string& a = c.args[0];
        auto expected = [&](const std::string& want, const std::string& got) {
            return "expected " + want + ", got " + got;
        };

        if (w == "shown" || w == "hidden" || w == "pressable" || w == "inert") {
            std::string why;
            GameObject* o = object(a, why);
            std::string want = a + " " + w;
            if (!o) return expected(want, why);
            if (w == "shown") return o->shown() ? "" : expected(want, "hidden");
            if (w == "hidden") return !o->shown() ? "" : expected(want, "shown");
            if (!o->shown()) return expected(want, "hidden");
            Vec2 at;
            std::string problem = press_problem(*o, a, at);
            if (w == "pressable") return problem.empty() ? "" : expected(want, problem);
            return problem.empty() ? expected(want, "pressable") : "";
        }
        if (w == "gone") {
            Found f = lookup(a);
            if (f.count == 0) return "";
            return expected(a + " gone", f.obj->shown() ? "shown" : "hidden");
        }
        if (w == "hand") {
            std::string got = in_hand();
            return got == a ? "" : expected("hand " + a, "hand " + got);
        }
        if (w == "flag") {
            bool want = c.args[1] == "true";
            bool got = flag(std::stoi(a));
            return got == want ? "" : expected("flag " + a + " " + c.args[1], got ? "true" : "false");
        }
        if (w == "store") {
            int got = program_->store.get(a);
            return got == static_cast<int>(c.numbers[0]) ? "" : expected("store " + a + " " + c.args[1], std::to_string(got));
        }
        if (w == "loads") {
            // Scene loads since the program started: one press, one load.
            int got = world().loads();
            return got == static_cast<int>(c.numbers[0]) ? "" : expected("loads " + a, std::to_string(got));
        }
        if (w == "scene") {
            const std::string& got = world().scene_name();
            return got == a ? "" : expected("scene " + a, got.empty() ? "no scene" : got);
        }
        if (w == "camera") {
            std::string why;
            GameObject* cam = camera_object(why);
            std::string want = "camera " + num(c.numbers[0]) + " " + num(c.numbers[1]);
            if (!cam) return expected(want, why);
            Vec3 p = cam->world_position();
            bool near = std::abs(p.x - c.numbers[0]) <= 1e-3 && std::abs(p.y - c.numbers[1]) <= 1e-3;
            return near ? "" : expected(want, num(p.x) + " " + num(p.y));
        }
        if (w == "colour") {
            std::string why;
            GameObject* o = object(a, why);
            std::string want = "colour " + a + " " + num(c.numbers[0]) + " " + num(c.numbers[1]) + " " +
                               num(c.numbers[2]) + " " + num(c.numbers[3]);
            if (!o) return expected(want, why);
            const Color* col = o->image() ? &o->image()->colour() : o->sprite() ? &o->sprite()->colour() : nullptr;
            if (!col) return expected(want, a + " has no image or sprite");
            float got[4] = {col->r, col->g, col->b, col->a};
            for (int i = 0; i < 4; ++i)
                if (std::abs(got[i] - c.numbers[i]) > 1e-4)
                    return expected(want, num(got[0]) + " " + num(got[1]) + " " + num(got[2]) + " " + num(got[3]));
            return "";
        }
        if (w == "text") {
            std::string why;
            GameObject* o = object(a, why);
            std::string want = "text " + a + " " + quoted(c.rest);
            if (!o) return expected(want, why);
            if (!o->text()) return expected(want, a + " has no text");
            return o->text()->text() == c.rest ? "" : expected(want, quoted(o->text()->text()));
        }
        if (w == "sound" || w == "nosound") return sound(w == "sound", a);
        if (w == "music") {
            const std::string& got = std::as_const(program_->audio).state(Channel::Music).clip;
            std::string shown = got.empty() ? "none" : got;
            return shown == a ? "" : expected("music " + a, shown);
        }
        return "unknown expectation " + w;  // the parser lets none through
    }

    std::string sound(bool want, const std::string& clip) {
        in_sound_group_ = true;
        const auto& events = program_->audio.events();
        used_.resize(events.size(), false);
        std::string heard;
        for (size_t i = sound_from_; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.channel != Channel::Effects || e.clip.empty()) continue;
            if (e.clip == clip) {
                if (!want) return "expected no sound " + clip + ", got " + clip + " at " + num(e.time) + " s";
                if (!used_[i]) {
                    used_[i] = true;
                    return "";
                }
            }
            heard += (heard.empty() ? "" : ", ") + e.clip;
        }
        if (!want) return "";
        return "expected sound " + clip + ", got " + (heard.empty() ? "no sound" : heard);
    }

    std::string file_;
    const RunOptions& options_;
    std::string data_;
    ScriptRegistry registry_ = game_registry();
    std::unique_ptr<Program> program_;
    size_t sound_from_ = 0;        // first event the current sound window sees
    bool in_sound_group_ = false;  // the last command was a sound expectation
    std::vector<bool> used_;       // starts already matched in this window
};

}  // namespace

int run_scenario_file(const std::string& path, const RunOptions& options, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || fs::is_directory(path, ec)) {
        err << path << ": cannot read the scenario file\n";
        return kMalformed;
    }
    std::string text;
    {
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    if (text.size() > kMaxScenarioSize) {
        err << path << ": the scenario file is too large\n";
        return kMalformed;
    }
    Scenario sc = parse_scenario(text);
    if (!sc.errors.empty()) {
        for (const ParseError& e : sc.errors) err << path << ":" << e.line << ": " << e.message << "\n";
        return kMalformed;
    }

    TempFolder data;
    if (data.path().empty()) {
        err << path << ": cannot make a temporary folder for the progress file\n";
        return kFailed;
    }
    int line = 0;
    try {
        Runner runner(path, options, data.path());
        for (const Command& c : sc.commands) {
            line = c.line;
            std::string failure = runner.exec(c);
            if (!failure.empty()) {
                err << path << ":" << c.line << ": " << failure << "\n";
                return kFailed;
            }
        }
    } catch (const std::exception& e) {
        err << path << ":" << line << ": the run broke off: " << e.what() << "\n";
        return kFailed;
    }
    return kPassed;
}

}  // namespace sr::tool
