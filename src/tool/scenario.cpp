/*
 * Turns scenario text into checked commands and plays them on a headless run of the game. A line
 * is split into words and matched to a row of the verb table, whose parse half checks the
 * arguments and whose run half later acts through the Runner. Includes are spliced in while
 * reading, so the Runner sees one flat list. Problems travel as strings, where empty means
 * success. A file with a malformed line is not played at all, and a run stops at its first failing
 * command. The Runner owns the program, its progress store and the bookkeeping for sounds and
 * logged errors, which must be renewed together on a restart.
 */
#include "tool/scenario.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>

#include "frame/flags/flags.h"
#include "frame/hints/hints.h"
#include "frame/navigation/navigation.h"
#include "platform/headless/program.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/render.h"
#include "platform/sdl/settings.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/things.h"

namespace fs = std::filesystem;

namespace sr::tool {

// ------------------------------------------------------------------ parsing

namespace {

constexpr double kLongestWait = 3600;  // an hour of game time is surely a typo
// 1 MiB, tested for each file by itself once it is read; an included file does not count towards
// the size of the one that includes it.
constexpr size_t kMaxScenarioSize = 1 << 20;

// The offset is kept because `expect text` cuts its text from the raw line; joining the words
// again would lose the original spacing.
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
        // The '#' is tested where a word would begin, so `door#2` stays one word while `door #2`
        // ends after `door`.
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

// strtod stops at the first character it cannot use, so comparing `end` with the end of the string
// refuses `3s`. It also accepts `inf` and `nan` and gives infinity on overflow, which isfinite
// refuses.
bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars reports a value too large for int as an error, and the pointer test refuses leftovers
// as in `12a`. A leading plus sign is refused too. `out` may have been written even when the
// result is false.
bool parse_int(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Valid indexes run from 0 to kCount - 1. As the range is tested after the parse, `out` can hold
// an index outside it when this returns false.
bool flag_index(const std::string& s, int& out) {
    return parse_int(s, out) && out >= 0 && out < frame::FlagManager::kCount;
}

// An item's name in its room's item table ("key"): a word, not a number.
bool item_name(const std::string& s) {
    // The first character may not be a digit, which keeps names and indexes apart: `12` is an
    // index, `key2` a name. The cast and the unsigned char parameter matter because isalpha and
    // isalnum are undefined for negative char values.
    return !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_') &&
           std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
}

// One command's words as the parser checks them; each check is empty when
// the command is well formed, else what is wrong.
class Args {
public:
    // Holds a reference to the command and appends to its numbers, so an Args must not outlive the
    // command and its checks should run once per command.
    Args(Command& c, const char* usage) : c_(c), usage_(usage) {}

    // The message carries the usage where the verb has one: `press a b` gives "press: expected 1
    // argument (NAME), got 2".
    std::string count(size_t n) const {
        if (c_.args.size() == n) return "";
        std::string want = n == 0 ? "no arguments" : std::to_string(n) + (n == 1 ? " argument" : " arguments");
        std::string msg = name() + ": expected " + want;
        if (*usage_) msg += std::string(" (") + usage_ + ")";
        return msg + ", got " + std::to_string(c_.args.size());
    }
    // Every argument from `from` on is a number, kept in numbers.
    std::string numbers(size_t n, size_t from = 0) {
        // The count is checked first, so the loop can index up to n. With from = 1, `expect colour
        // lamp 1 0 0 1` leaves the name in args[0] and puts four values in numbers, so numbers[0]
        // belongs to args[1].
        if (auto e = count(n); !e.empty()) return e;
        for (size_t i = from; i < n; ++i) {
            double d;
            if (!parse_number(c_.args[i], d)) return name() + ": '" + c_.args[i] + "' is not a number";
            c_.numbers.push_back(d);
        }
        return "";
    }
    std::string hand() const {
        if (auto e = count(1); !e.empty()) return e;
        int k;
        // A name is checked here for its form alone. Whether the room has such an item depends on
        // the scene loaded when the command runs, so item_index looks it up then.
        if (c_.args[0] != "none" && !flag_index(c_.args[0], k) && !item_name(c_.args[0]))
            return name() + ": '" + c_.args[0] + "' is not an item index (0 to 127), an item's name or none";
        return "";
    }
    std::string store_pair() {
        if (auto e = count(2); !e.empty()) return e;
        if (!sdl::FileStore::valid_key(c_.args[0]))
            return name() + ": '" + c_.args[0] + "' is not a key (letters, digits and _)";
        int v;
        if (!parse_int(c_.args[1], v)) return name() + ": '" + c_.args[1] + "' is not a whole number";
        // The value is kept as a double, which holds a 32-bit int exactly, so the cast back to int
        // in the verb table loses nothing. It is numbers[0], as the key adds no number.
        c_.numbers.push_back(v);
        return "";
    }
    std::string flag() const {
        if (auto e = count(2); !e.empty()) return e;
        int k;
        // The parsed index is dropped. flag_is converts the text again with std::stoi, which
        // cannot throw on it because this check has already passed.
        if (!flag_index(c_.args[0], k)) return name() + ": '" + c_.args[0] + "' is not an item index (0 to 127)";
        if (c_.args[1] != "true" && c_.args[1] != "false")
            return name() + ": expected true or false, got '" + c_.args[1] + "'";
        return "";
    }
    std::string loads() {
        if (auto e = count(1); !e.empty()) return e;
        int n;
        if (!parse_int(c_.args[0], n) || n < 0) return name() + ": '" + c_.args[0] + "' is not a count";
        c_.numbers.push_back(n);
        return "";
    }
    // A step of the room's hints, from 1, or `last`.
    std::string hint() {
        if (auto e = count(1); !e.empty()) return e;
        // `last` adds no number: how many steps there are is known once a scene is loaded, so
        // hint_is works from the word itself.
        if (c_.args[0] == "last") return "";
        int n;
        if (!parse_int(c_.args[0], n) || n < 1) return name() + ": '" + c_.args[0] + "' is not a step (1, 2, ... or last)";
        c_.numbers.push_back(n);
        return "";
    }
    // NAME alone is enough and then expects an empty text. Requiring it also guarantees the third
    // word that parse_scenario reads for this expectation.
    std::string text() const { return c_.args.empty() ? name() + ": expected NAME and the text" : ""; }
    std::string png() const {
        if (auto e = count(1); !e.empty()) return e;
        const std::string& f = c_.args[0];
        // Five characters is the shortest name with something before the extension: `a.png` passes
        // and `.png` does not.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) return "shot: the file must end in .png";
        return "";
    }
    const std::vector<double>& parsed() const { return c_.numbers; }

private:
    // check() fills `what` before an Args is made, so messages for expectations read `expect
    // colour: ...` and those for commands just `wait: ...`.
    std::string name() const { return c_.what.empty() ? c_.verb : c_.verb + " " + c_.what; }
    Command& c_;
    const char* usage_;
};

}  // namespace

// ------------------------------------------------------------------ settings

Settings read_settings(const std::string& assets, std::vector<std::string>& problems) {
    std::string path = assets + "/settings.yaml";
    std::error_code ec;
    if (!fs::exists(path, ec)) return Settings{};  // defaults, quietly: fixture sets have none
    headless::CollectingLog log;
    Settings s = sdl::load_settings(path, log);
    // Problems are added after those the caller already has, and the settings are returned either
    // way, so the caller decides whether they matter.
    problems.insert(problems.end(), log.errors().begin(), log.errors().end());
    return s;
}

// ------------------------------------------------------------------ running

namespace {

// A fresh folder for one file's progress, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "sixrooms-run-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer ending
        // in a null character, not the string's constant data. If it fails, path_ stays empty, and
        // run_scenario_file tests for that.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload is used because a file error thrown from a destructor would end
        // the process. An empty path means no folder was made.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would share the path, and the first of the two to be destroyed would remove the
    // folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string num(double v) {
    char buf[32];
    // Tiny values print as 0, so rounding noise such as -1e-08, or a negative zero, does not
    // appear in a message. %g gives up to six significant digits.
    std::snprintf(buf, sizeof buf, "%g", std::abs(v) < 5e-7 ? 0.0 : v);
    return buf;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        // A line break is spelled out so that the failure stays on one line of output.
        if (ch == '\n') out += "\\n";
        else out += ch;
    }
    return out + "\"";
}

// Plays the commands of one file on one run of the program. Each action is
// empty when it held, else what went wrong.
class Runner {
public:
    // `options` is kept by reference and is read again on a restart, so it must outlive the
    // Runner. The members start() uses, such as the registry, are already initialised when the
    // body runs.
    Runner(std::string file, const RunOptions& options, const std::string& data)
        : file_(std::move(file)), options_(options), data_(data) {
        store_log_.set_echo(true);
        start();
    }

    // Defined below the table of verbs, since it reads the command's row and Verb is a complete
    // type only from there on.
    std::string exec(const Command& c);

    World& world() { return program_->world; }

    // ------------------------------------------------------------ commands

    std::string scene(const std::string& name) {
        // Remembering the count keeps an error logged earlier from being given as the reason for
        // this load's failure.
        size_t before = log().errors().size();
        if (!world().load_scene(name)) {
            const auto& errors = log().errors();
            return "scene " + name + " did not load" + (errors.size() > before ? ": " + errors.back() : std::string());
        }
        program_->frames();  // every script of the scene has started
        return "";
    }

    // `times` presses at the same point, all landing in one frame.
    std::string press(const std::string& name, int times = 1, const char* verb = "press") {
        std::string why;
        GameObject* o = object(name, why, "is not on screen (no object " + name + ")");
        if (!o) return verb + (" " + name) + ": " + why;
        Vec2 at;
        // press_problem also fills `at`, the point pressed below, so the point tested and the
        // point pressed are the same.
        if (auto p = press_problem(*o, name, at); !p.empty()) return verb + (" " + name) + ": " + p;
        for (int i = 0; i < times; ++i) {
            // The hook comes before the press, so it sees the state the player would press on. A
            // `double` calls it twice.
            if (options_.on_press) options_.on_press(world(), o, at, line_);
            world().press(at);
        }
        // Frames run after the loop, not inside it; a frame between the presses would make a
        // `double` two separate presses.
        program_->frames();
        return "";
    }

    std::string tap(double x, double y) {
        // The scenario gives reference-screen coordinates, which the view map turns into those of
        // the current window size. Unlike press, a tap needs no target, so the hook may receive a
        // null object.
        Vec2 at = world().view_map().from_reference({static_cast<float>(x), static_cast<float>(y)});
        if (options_.on_press) options_.on_press(world(), world().hit_test(at), at, line_);
        world().press(at);
        program_->frames();
        return "";
    }

    std::string wait(double seconds) {
        if (options_.on_wait) options_.on_wait(seconds);
        // Time passes in whole frames at 60 to the second: 0.5 s is 30 frames, and 0.01 s gives
        // 0.6, which rounds to 1. The longest allowed wait, 3600 s, is 216000 frames.
        program_->frames(static_cast<int>(std::lround(seconds * 60)));
        return "";
    }

    std::string put_camera(float x, float y) {
        std::string why;
        GameObject* cam = camera_object(why);
        if (!cam) return "camera: " + why;
        Vec3 at = cam->world_position(), local = cam->local_position();
        // The world-space difference is added to the local position, so an offset from a parent is
        // kept. Under a parent moved to x = 100, a camera at local 5 is at world 105; asked for
        // 110, it gets local 10. z is untouched, and no frame runs here.
        cam->set_local_position({local.x + (x - at.x), local.y + (y - at.y), local.z});
        return "";
    }

    // The camera on the view the object lies in.
    std::string go_to(const std::string& name) {
        std::string why;
        GameObject* o = object(name, why);
        if (!o) return "goto " + name + ": " + why;
        if (o->layer()) return "goto " + name + ": " + name + " lies on an on-screen layer, not in a view";
        Vec3 p = o->world_position();
        // Views lie on a grid of these steps, and rounding the quotient picks the nearest one.
        // Were the step 20, an object at x = 27 would give 1.35, rounded to 1, and the camera
        // would go to 20.
        const float sx = frame::kViewStepX, sy = frame::kViewStepY;
        if (auto e = put_camera(sx * std::round(p.x / sx), sy * std::round(p.y / sy)); !e.empty())
            return "goto " + name + ": " + e;
        return "";
    }

    // An item index as written, or the index of the item of that name in the
    // scene's room; empty with `why` when the room has no such item.
    std::string item_index(const std::string& k, std::string& why) {
        // `none` also has the form of an item's name, so it has to be let through before the
        // lookup. Written indexes return unchanged.
        if (k == "none" || !item_name(k)) return k;
        int index = registry_.item_index(world().scene_name(), k);
        if (index >= 0) return std::to_string(index);
        why = "no item '" + k + "' in scene " + world().scene_name() + "'s item table";
        return "";
    }

    std::string hand(const std::string& name) {
        std::string why, k = item_index(name, why);
        if (k.empty()) return "hand " + name + ": " + why;
        auto& flags = frame::FlagManager::instance(world());
        // The reset comes before the set, which it could otherwise undo. For `none` the reset is
        // the whole job.
        flags.ResetFlags();
        if (k != "none") flags.set(std::stoi(k), true);
        program_->frames();  // as a press of the icon would
        return "";
    }

    std::string store(const std::string& key, int value) {
        // Saved at once because a restart builds a new store from the folder, and a value held
        // just in memory would be lost with the old one.
        store_->set(key, value);
        return store_->save() ? "" : "store " + key + ": the progress file could not be saved";
    }

    std::string restart() {
        // The program ends: everything goes but the progress file on disk.
        start();
        // The sound bookkeeping holds positions in the old program's event list, which went with
        // it; kept, they would be applied to the new program's list.
        sound_from_ = 0;
        used_.clear();
        in_sound_group_ = false;
        return "";
    }

    // FILE beside the scenario file that names it.
    std::string shot(const std::string& file, const std::string& scenario) {
        fs::path out(file);
        // The command's own file is used, so a shot in an included scenario lands beside that file
        // and not beside the including one. file_ is the fallback for a command that carries no
        // file.
        if (out.is_relative()) out = fs::path(scenario.empty() ? file_ : scenario).parent_path() / out;
        std::error_code ec;
        // The result in `ec` is not examined; what render_to_png returns decides the outcome.
        if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
        std::string error;
        if (!sdl::render_to_png(world(), out.string(), &error)) return "shot " + file + ": " + error;
        return "";
    }

    // -------------------------------------------------------- expectations

    static std::string expected(const std::string& want, const std::string& got) {
        return "expected " + want + ", got " + got;
    }

    std::string visibility(const std::string& w, const std::string& a) {
        std::string why;
        GameObject* o = object(a, why);
        std::string want = a + " " + w;
        // A missing or ambiguous object fails all four words, `hidden` included. `expect gone` is
        // the one for an object that should not exist.
        if (!o) return expected(want, why);
        if (w == "shown") return o->shown() ? "" : expected(want, "hidden");
        if (w == "hidden") return !o->shown() ? "" : expected(want, "shown");
        // Both `pressable` and `inert` need a shown object, so a hidden one does not count as
        // inert.
        if (!o->shown()) return expected(want, "hidden");
        Vec2 at;
        std::string problem = press_problem(*o, a, at);
        if (w == "pressable") return problem.empty() ? "" : expected(want, problem);
        return problem.empty() ? expected(want, "pressable") : "";
    }

    std::string gone(const std::string& a) {
        int matches = 0;
        GameObject* o = find(a, matches);
        if (matches == 0) return "";
        // find returns null both for no match and for several, so the count tells them apart. A
        // hidden object still exists and is not gone.
        if (!o) return expected(a + " gone", std::to_string(matches) + " objects of that name");
        return expected(a + " gone", o->shown() ? "shown" : "hidden");
    }

    std::string hand_is(const std::string& name) {
        std::string why, a = item_index(name, why);
        if (a.empty()) return "expect hand " + name + ": " + why;
        std::string got = in_hand();
        // The hand is compared as text, so two held items, listed as `3 and 7`, match no single
        // index. For a name the message gives its index too, as in "expected hand key (12), got
        // hand none".
        return got == a ? "" : expected("hand " + name + (a == name ? "" : " (" + a + ")"), "hand " + got);
    }

    std::string flag_is(const std::string& k, const std::string& value) {
        bool want = value == "true";
        // The manager is looked for first because asking for its instance could create one. A
        // scene without a manager reads as false, so `expect flag 5 false` holds there.
        bool got = world().find_script<frame::FlagManager>() && frame::FlagManager::instance(world()).get(std::stoi(k));
        return got == want ? "" : expected("flag " + k + " " + value, got ? "true" : "false");
    }

    std::string store_is(const std::string& key, const std::string& written, int value) {
        // Reads the store object the running program was given, not the file, so values the game
        // has set but not yet saved count. `written` serves the message.
        int got = store_->get(key);
        return got == value ? "" : expected("store " + key + " " + written, std::to_string(got));
    }

    // Scene loads since the program started: one press, one load.
    std::string loads_are(const std::string& written, int n) {
        int got = world().loads();
        return got == n ? "" : expected("loads " + written, std::to_string(got));
    }

    std::string hint_is(const std::string& a) {
        // The game counts steps from 0 and scenarios from 1. With five steps, position 2 is "hint
        // 3 of 5", while position 4 satisfies both `hint 5` and `hint last`. A negative position
        // means the scene has no hints.
        int at = frame::current_hint(world());
        int steps = static_cast<int>(world().hints().size());
        if (at < 0) return expected("hint " + a, "no hints in scene " + world().scene_name());
        std::string got = "hint " + std::to_string(at + 1) + " of " + std::to_string(steps);
        if (a == "last") return at == steps - 1 ? "" : expected("hint last (" + std::to_string(steps) + ")", got);
        return a == std::to_string(at + 1) ? "" : expected("hint " + a, got);
    }

    std::string scene_is(const std::string& a) {
        const std::string& got = world().scene_name();
        return got == a ? "" : expected("scene " + a, got.empty() ? "no scene" : got);
    }

    std::string camera_is(double x, double y) {
        std::string why;
        GameObject* cam = camera_object(why);
        std::string want = "camera " + num(x) + " " + num(y);
        if (!cam) return expected(want, why);
        Vec3 p = cam->world_position();
        // Positions are floats and may come out of several additions, so an exact comparison with
        // the written number could fail on rounding alone.
        bool near = std::abs(p.x - x) <= 1e-3 && std::abs(p.y - y) <= 1e-3;
        return near ? "" : expected(want, num(p.x) + " " + num(p.y));
    }

    std::string colour_is(const std::string& a, const std::vector<double>& c) {
        std::string why;
        GameObject* o = object(a, why);
        std::string want = "colour " + a + " " + num(c[0]) + " " + num(c[1]) + " " + num(c[2]) + " " + num(c[3]);
        if (!o) return expected(want, why);
        // An image takes precedence when the object has both. `c` holds four values here because
        // the parser demanded them.
        const Color* col = o->image() ? &o->image()->colour() : o->sprite() ? &o->sprite()->colour() : nullptr;
        if (!col) return expected(want, a + " has no image or sprite");
        float got[4] = {col->r, col->g, col->b, col->a};
        // The tolerance absorbs float rounding of values like 0.2, yet is far below one 8-bit
        // colour step, about 0.0039. The first channel that is off reports all four.
        for (int i = 0; i < 4; ++i)
            if (std::abs(got[i] - c[i]) > 1e-4)
                return expected(want, num(got[0]) + " " + num(got[1]) + " " + num(got[2]) + " " + num(got[3]));
        return "";
    }

    std::string text_is(const std::string& a, const std::string& text) {
        std::string why;
        GameObject* o = object(a, why);
        std::string want = "text " + a + " " + quoted(text);
        if (!o) return expected(want, why);
        if (!o->text()) return expected(want, a + " has no text");
        return o->text()->text() == text ? "" : expected(want, quoted(o->text()->text()));
    }

    // Consecutive sound expectations share one window: the effects started
    // since the one before them; each `expect sound` uses up one start.
    std::string sound(bool want, const std::string& clip) {
        in_sound_group_ = true;
        const auto& events = program_->kit.audio.events();
        // used_ runs parallel to the event list. Growing it here adds unmatched entries for new
        // events and leaves earlier marks in place.
        used_.resize(events.size(), false);
        std::string heard;
        for (size_t i = sound_from_; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.channel != Channel::Effects || e.clip.empty()) continue;
            if (e.clip == clip) {
                // `nosound` ignores the marks: a start already claimed by an `expect sound` in the
                // same window still fails it.
                if (!want) return "expected no sound " + clip + ", got " + clip + " at " + num(e.time) + " s";
                // With one start of `click`, a first `expect sound click` claims it and a second
                // fails, though `click` is still listed among what was heard.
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

    std::string music_is(const std::string& a) {
        const std::string& got = std::as_const(program_->kit.audio).state(Channel::Music).clip;
        // An empty clip is shown as `none`, which is how a scenario says that no music is set.
        std::string shown = got.empty() ? "none" : got;
        return shown == a ? "" : expected("music " + a, shown);
    }

private:
    void start() {
        // The old program goes first because it holds a pointer to the store that is replaced just
        // below. Its log goes with it, so the count of reported errors returns to 0.
        program_.reset();
        errors_seen_ = 0;
        // The same folder is used for each start, which is how progress survives a restart.
        store_ = std::make_unique<sdl::FileStore>(data_, store_log_);
        headless::ProgramOptions o;
        o.width = options_.width;
        o.height = options_.height;
        o.language = options_.language;
        o.settings = options_.settings;
        o.echo = true;
        o.strict = options_.strict;
        program_ = std::make_unique<headless::Program>(registry_, options_.assets, o, store_.get());
        agreement_ = Agreement{};
        program_->after_frame = [this](World& w) {
            // The first disagreement is kept until exec reports it, so later frames of the same
            // command cannot overwrite it. Capturing `this` works because the Runner owns the
            // program.
            if (disagreement_.empty()) disagreement_ = agreement_.check(w);
        };
    }
    headless::CollectingLog& log() { return program_->kit.log; }

    // Names a scenario uses must be unique; a path goes through the world.
    GameObject* find(const std::string& name, int& matches) {
        // A slash marks a path, for which the world returns one object or none, so a path cannot
        // be reported as ambiguous.
        if (name.find('/') != std::string::npos) {
            GameObject* o = world().find(name);
            matches = o ? 1 : 0;
            return o;
        }
        GameObject* found = nullptr;
        matches = 0;
        world().for_each_object([&](GameObject& o) {
            if (o.name() != name) return;
            if (!found) found = &o;
            ++matches;
        });
        // Several matches give null, not the first one found, so a scenario cannot act on the
        // wrong object by accident; the count goes into the message.
        return matches == 1 ? found : nullptr;
    }
    // The object, or null with `why` set: none, or a name several objects share.
    GameObject* object(const std::string& name, std::string& why, const std::string& missing = "") {
        // A null result comes with `why` set, because find returns null exactly when the count is
        // 0 or above 1.
        int matches = 0;
        GameObject* o = find(name, matches);
        if (matches == 0) why = missing.empty() ? "no object " + name : name + " " + missing;
        else if (matches > 1) why = name + " is ambiguous: " + std::to_string(matches) + " objects have that name (use a path)";
        return o;
    }

    // Empty when a press at the object's press point reaches the object itself.
    std::string press_problem(GameObject& o, const std::string& name, Vec2& at) {
        if (!o.shown()) return name + " is not on screen (hidden)";
        if (!world().press_point(o, at)) return name + " is not on screen";
        // The hit test uses the very point a press would use, so something lying over the object
        // is noticed. The comparison is by identity: a press taken by a parent or child counts as
        // another object's.
        GameObject* hit = world().hit_test(at);
        if (!hit) return name + " takes no presses (its press target or hit area is off)";
        if (hit != &o) return "another object (" + hit->path() + ") takes the press";
        return "";
    }

    GameObject* camera_object(std::string& why) {
        Camera* cam = world().main_camera();
        if (!cam) why = "no main camera in scene " + (world().scene_name().empty() ? "(none)" : world().scene_name());
        return cam ? &cam->object() : nullptr;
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

    std::string file_;
    const RunOptions& options_;
    std::string data_;
    ScriptRegistry registry_ = game_registry();
    // Declared before the store that logs to it: members are destroyed in reverse order, so the
    // log outlives the store. It also stays in place across restarts.
    headless::CollectingLog store_log_;
    std::unique_ptr<sdl::FileStore> store_;
    std::unique_ptr<headless::Program> program_;  // after the store it writes to
    Agreement agreement_;       // every view shows each thing in one state,
    std::string disagreement_;  // checked after every frame: the first fault
    int line_ = 0;                 // the line of the command that runs
    size_t errors_seen_ = 0;       // the log's errors already reported or let pass
    size_t sound_from_ = 0;        // first event the current sound window sees
    bool in_sound_group_ = false;  // the last command was a sound expectation
    std::vector<bool> used_;       // starts already matched in this window
};

}  // namespace

// ------------------------------------------------------------ the verbs

// One line of the table of verbs: how a command is checked when the file is
// read, and what it does (or checks) when it runs.
struct Verb {
    const char* verb;   // "press", or "expect"
    const char* what;   // an expectation's word ("shown"); empty for a command
    const char* usage;  // its arguments, for messages
    // Both are plain function pointers, so the rows' lambdas may not capture anything; what they
    // need comes in as arguments. `parse` may add numbers to the command, which `run` then reads.
    std::string (*parse)(Args&);
    std::string (*run)(Runner&, const Command&);
    bool sound = false;  // a sound expectation: shares the window of the ones before it
};

namespace {

float f(double v) { return static_cast<float>(v); }

// A row is found by verb and word together, so `hand`, `store`, `scene` and `camera` can each be
// both a command and an expectation. The run half indexes args and numbers without checking, so a
// new row's parse half must guarantee what its run half reads.
const Verb kVerbs[] = {
    {"scene", "", "NAME", [](Args& a) { return a.count(1); }, [](Runner& r, const Command& c) { return r.scene(c.args[0]); }},
    {"press", "", "NAME", [](Args& a) { return a.count(1); }, [](Runner& r, const Command& c) { return r.press(c.args[0]); }},
    {"double", "", "NAME", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.press(c.args[0], 2, "double"); }},
    {"tap", "", "X Y",
     [](Args& a) -> std::string {
         if (auto e = a.numbers(2); !e.empty()) return e;
         const auto& n = a.parsed();
         // The upper edges are excluded: X = 1919.5 is accepted and 1920 refused.
         if (n[0] < 0 || n[0] >= 1920 || n[1] < 0 || n[1] >= 1080)
             return "tap: X Y must lie inside the 1920x1080 reference screen";
         return "";
     },
     [](Runner& r, const Command& c) { return r.tap(c.numbers[0], c.numbers[1]); }},
    {"wait", "", "SECONDS",
     [](Args& a) -> std::string {
         if (auto e = a.numbers(1); !e.empty()) return e;
         if (a.parsed()[0] < 0) return "wait: SECONDS must not be negative";
         if (a.parsed()[0] > kLongestWait) return "wait: SECONDS must be at most 3600";
         return "";
     },
     [](Runner& r, const Command& c) { return r.wait(c.numbers[0]); }},
    {"goto", "", "NAME", [](Args& a) { return a.count(1); }, [](Runner& r, const Command& c) { return r.go_to(c.args[0]); }},
    {"camera", "", "X Y", [](Args& a) { return a.numbers(2); },
     [](Runner& r, const Command& c) { return r.put_camera(f(c.numbers[0]), f(c.numbers[1])); }},
    {"hand", "", "K, an item's name or none", [](Args& a) { return a.hand(); }, [](Runner& r, const Command& c) { return r.hand(c.args[0]); }},
    {"store", "", "KEY VALUE", [](Args& a) { return a.store_pair(); },
     [](Runner& r, const Command& c) { return r.store(c.args[0], static_cast<int>(c.numbers[0])); }},
    {"restart", "", "", [](Args& a) { return a.count(0); }, [](Runner& r, const Command&) { return r.restart(); }},
    // Replaced by the file's commands when read (read_scenario).
    {"include", "", "FILE", [](Args& a) { return a.count(1); },
     [](Runner&, const Command& c) { return "include " + c.args[0] + ": not read in place"; }},
    {"shot", "", "FILE.png", [](Args& a) { return a.png(); }, [](Runner& r, const Command& c) { return r.shot(c.args[0], c.file); }},

    {"expect", "shown", "NAME", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.visibility(c.what, c.args[0]); }},
    {"expect", "hidden", "NAME", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.visibility(c.what, c.args[0]); }},
    {"expect", "pressable", "NAME", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.visibility(c.what, c.args[0]); }},
    {"expect", "inert", "NAME", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.visibility(c.what, c.args[0]); }},
    {"expect", "gone", "NAME", [](Args& a) { return a.count(1); }, [](Runner& r, const Command& c) { return r.gone(c.args[0]); }},
    {"expect", "hand", "K, an item's name or none", [](Args& a) { return a.hand(); },
     [](Runner& r, const Command& c) { return r.hand_is(c.args[0]); }},
    {"expect", "flag", "K true|false", [](Args& a) { return a.flag(); },
     [](Runner& r, const Command& c) { return r.flag_is(c.args[0], c.args[1]); }},
    {"expect", "store", "KEY VALUE", [](Args& a) { return a.store_pair(); },
     [](Runner& r, const Command& c) { return r.store_is(c.args[0], c.args[1], static_cast<int>(c.numbers[0])); }},
    {"expect", "loads", "N", [](Args& a) { return a.loads(); },
     [](Runner& r, const Command& c) { return r.loads_are(c.args[0], static_cast<int>(c.numbers[0])); }},
    {"expect", "hint", "N or last", [](Args& a) { return a.hint(); },
     [](Runner& r, const Command& c) { return r.hint_is(c.args[0]); }},
    {"expect", "scene", "NAME", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.scene_is(c.args[0]); }},
    {"expect", "camera", "X Y", [](Args& a) { return a.numbers(2); },
     [](Runner& r, const Command& c) { return r.camera_is(c.numbers[0], c.numbers[1]); }},
    {"expect", "colour", "NAME R G B A", [](Args& a) { return a.numbers(5, 1); },
     [](Runner& r, const Command& c) { return r.colour_is(c.args[0], c.numbers); }},
    {"expect", "text", "NAME TEXT", [](Args& a) { return a.text(); },
     [](Runner& r, const Command& c) { return r.text_is(c.args[0], c.rest); }},
    {"expect", "sound", "CLIP", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.sound(true, c.args[0]); }, true},
    {"expect", "nosound", "CLIP", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.sound(false, c.args[0]); }, true},
    {"expect", "music", "CLIP", [](Args& a) { return a.count(1); },
     [](Runner& r, const Command& c) { return r.music_is(c.args[0]); }},
};

// The result points into the static table, so a command can keep it for as long as it likes. Null
// means there is no such row.
const Verb* find_verb(const std::string& verb, const std::string& what) {
    for (const Verb& v : kVerbs)
        if (verb == v.verb && what == v.what) return &v;
    return nullptr;
}

// Finds the command's verb and checks its arguments; empty when well formed.
std::string check(Command& c) {
    if (c.verb == "expect") {
        if (c.args.empty()) return "expect: expected what to expect (shown, hand, sound, ...)";
        // The expectation's word moves out of args, so `expect shown lamp` ends with `what` =
        // shown and args[0] = lamp, and the rows number their arguments alike for commands and
        // expectations.
        c.what = c.args[0];
        c.args.erase(c.args.begin());
        c.row = find_verb(c.verb, c.what);
        if (!c.row) return "unknown expectation '" + c.what + "'";
    } else {
        c.row = find_verb(c.verb, "");
        if (!c.row) return "unknown command '" + c.verb + "'";
    }
    Args args(c, c.row->usage);
    return c.row->parse(args);
}

std::string Runner::exec(const Command& c) {
    // This comes before the command runs, so sounds the command starts fall into the new window:
    // with 4 events so far, the window begins at index 4, where a press would add its click.
    // Without a sound expectation in between, the window stays open over several commands.
    if (!c.row->sound && in_sound_group_) {
        // A run of sound expectations is over: the next one looks at what comes after it.
        sound_from_ = program_->kit.audio.events().size();
        used_.clear();
        in_sound_group_ = false;
    }
    // Set before the run because the press hook passes it on.
    line_ = c.line;
    std::string failure = c.row->run(*this, c);
    // Called even when the command failed, before the frame check and the log are consulted.
    if (options_.after_command) options_.after_command(world(), c);
    if (failure.empty() && !disagreement_.empty()) failure = std::exchange(disagreement_, {});
    // A script that threw, a kind the room lacks, a row's bad field: the
    // game goes on, but the scenario fails on the first error it logged.
    const auto& errors = log().errors();
    // errors_seen_ is also the index of the first new error: with 2 seen and 5 logged, errors[2]
    // is reported. The log is fetched after the run because `restart` replaces the program that
    // owns it.
    if (failure.empty() && errors.size() > errors_seen_) failure = "the game logged an error: " + errors[errors_seen_];
    errors_seen_ = errors.size();
    return failure;
}

}  // namespace

// A malformed line is recorded and skipped and reading goes on, so one pass reports them together.
// Errors get an empty file name here, which read_into replaces with the path.
Scenario parse_scenario(const std::string& text) {
    Scenario sc;
    // Some editors start a UTF-8 file with a byte order mark.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Word> words = split(line);
        if (words.empty()) continue;
        Command c;
        c.line = number;
        c.verb = words[0].text;
        for (size_t i = 1; i < words.size(); ++i) c.args.push_back(words[i].text);
        std::string problem = check(c);
        if (!problem.empty()) {
            sc.errors.push_back({"", number, problem});
            continue;
        }
        if (c.verb == "expect" && c.what == "text") {
            // Everything after NAME, as written, up to a comment.
            size_t from = words[2].end, to = words.back().end;
            while (from < to && (line[from] == ' ' || line[from] == '\t')) ++from;
            // For `expect text label two  words # note` the range runs from `two` to the end of
            // `words`, keeping the double space. With just a NAME the range is empty.
            c.rest = from < to ? line.substr(from, to - from) : "";
        }
        sc.commands.push_back(std::move(c));
    }
    return sc;
}

namespace {

// The file named on the command line counts as one of the eight, because the list of open files
// holds it while its includes are read.
constexpr int kDeepestInclude = 8;

// Reads `path` into `out`, its includes in place; `from` names the include
// line that asked for it (null for the file named on the command line).
void read_into(const std::string& path, const Command* from, std::vector<std::string>& open, Scenario& out) {
    // A problem with an included file is blamed on the line that includes it. For the outermost
    // file there is no such line, so 0 is given and the printed message leaves the number out.
    auto fail = [&](const std::string& message) {
        if (from)
            out.errors.push_back({from->file, from->line, "include " + from->args[0] + ": " + message});
        else
            out.errors.push_back({path, 0, message});
    };
    // Canonical paths make `a/../b` and `b` equal. The list holds just the files being read at the
    // moment, so including a file twice in a row is allowed and a cycle is not.
    if (std::find(open.begin(), open.end(), fs::weakly_canonical(path).string()) != open.end())
        return fail("the file includes itself");
    if (open.size() >= kDeepestInclude) return fail("includes nest deeper than 8 files");
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems, so it is tested separately.
    if (!in || fs::is_directory(path, ec)) return fail("cannot read the scenario file");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (ss.str().size() > kMaxScenarioSize) return fail("the scenario file is too large");

    Scenario sc = parse_scenario(ss.str());
    // Errors do not end the reading here: the good lines are still walked, so faults in included
    // files are reported in the same go.
    for (ParseError& e : sc.errors) out.errors.push_back({path, e.line, std::move(e.message)});
    open.push_back(fs::weakly_canonical(path).string());
    bool setup = from != nullptr;  // an included file's own set-up is skipped
    for (Command& c : sc.commands) {
        c.file = path;
        // Leading store and scene lines are dropped until another command appears. From `store a
        // 1`, `scene Hall`, `press door`, `scene Attic` an include takes the last two, so it
        // continues in the state the including file has reached.
        if (setup && (c.verb == "store" || c.verb == "scene")) continue;
        setup = false;
        if (c.verb == "include") {
            fs::path inner = fs::path(c.args[0]);
            if (inner.is_relative()) inner = fs::path(path).parent_path() / inner;
            // The include line is replaced by the commands read and is not itself added. Passing
            // &c is valid because the command stays in this call's list during the recursion.
            read_into(inner.string(), &c, open, out);
        } else {
            out.commands.push_back(std::move(c));
        }
    }
    open.pop_back();
}

}  // namespace

// The result may hold commands and errors together, so a caller must look at the errors before
// using the commands.
Scenario read_scenario(const std::string& path) {
    Scenario sc;
    std::vector<std::string> open;
    read_into(path, nullptr, open, sc);
    return sc;
}

int run_scenario_file(const std::string& path, const RunOptions& options, std::ostream& err) {
    Scenario sc = read_scenario(path);
    if (!sc.errors.empty()) {
        for (const ParseError& e : sc.errors) {
            err << e.file;
            if (e.line) err << ":" << e.line;
            err << ": " << e.message << "\n";
        }
        return kMalformed;
    }

    // Declared outside the try block, so the Runner and its store are destroyed before the folder
    // is removed. A data folder given by the caller is used directly and left in place.
    std::optional<TempFolder> temp;
    if (options.data_folder.empty()) temp.emplace();
    const std::string& folder = temp ? temp->path() : options.data_folder;
    if (folder.empty()) {
        err << path << ": cannot make a temporary folder for the progress file\n";
        return kFailed;
    }
    const Command* at = nullptr;
    try {
        Runner runner(path, options, folder);
        for (const Command& c : sc.commands) {
            at = &c;
            std::string failure = runner.exec(c);
            if (!failure.empty()) {
                err << c.file << ":" << c.line << ": " << failure << "\n";
                // Stopping here matters because later commands rely on the state the failed one
                // should have left.
                return kFailed;
            }
        }
    } catch (const std::exception& e) {
        err << (at ? at->file : path) << ":" << (at ? at->line : 0) << ": the run broke off: " << e.what() << "\n";
        return kFailed;
    }
    return kPassed;
}

}  // namespace sr::tool
