/*
 * Keeps a room visit as a small text file, the scene's name and then each press with its time and
 * place, and rebuilds the room by loading the scene and pressing again. observe() notices a scene
 * load by the world's load count and starts or drops the log; press() appends to it only while a
 * room is being recorded. read() must come before the first observe(), which may overwrite or
 * delete the earlier log. replay() goes through observe() and press() too, so the restored visit
 * is logged afresh as it runs.
 */
#include "platform/visit_log.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/world.h"

namespace sr {

namespace {

constexpr const char* kHeader = "sixrooms visit 1";
constexpr double kFrame = 1.0 / 60;
// After the last press: what it started (a door's waits, a fade) runs out
// within this, the longest wait any room has being 10 s.
constexpr double kSettle = 12;

// The whole word must be one finite number: "12x", "nan" and "inf" are refused.
bool number(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

}  // namespace

// Accepts Room1 to Room99 without a leading zero; Room0, Room07 and Room100 are not rooms.
bool VisitLog::is_room(const std::string& scene) {
    if (scene.size() < 5 || scene.compare(0, 4, "Room") != 0 || scene[4] == '0') return false;
    for (size_t i = 4; i < scene.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(scene[i]))) return false;
    return scene.size() <= 6;
}

std::optional<Visit> VisitLog::parse(const std::string& text, std::string* why) {
    auto refuse = [&](int line, const std::string& what) -> std::optional<Visit> {
        if (why) *why = "line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    // A kill while a press was written leaves its line cut short: that press
    // never reached the room, the rest is whole.
    std::string whole = text;
    if (size_t nl = whole.rfind('\n'); nl == std::string::npos) whole.clear();
    else whole.resize(nl + 1);

    std::istringstream in(whole);
    std::string line;
    Visit v;
    int n = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++n;
        if (n == 1) {
            if (line != kHeader) return refuse(n, "not a visit log");
            continue;
        }
        std::istringstream words(line);
        std::string a, b, c, extra;
        words >> a >> b >> c >> extra;
        if (n == 2) {
            if (a != "scene" || !is_room(b) || !c.empty()) return refuse(n, "no room scene named");
            v.scene = b;
            continue;
        }
        double t = 0, x = 0, y = 0;
        if (!number(a, t) || !number(b, x) || !number(c, y) || !extra.empty())
            return refuse(n, "not a press (seconds, x, y)");
        // Equal times pass, and negative ones fail because `last` starts at 0. The one-day ceiling
        // also bounds how many frames a replay has to step through.
        if (t < last || t > 24 * 3600.0) return refuse(n, "a press out of time order");
        if (x < 0 || y < 0 || x > 1920 || y > 1080) return refuse(n, "a press outside the picture");
        if (v.presses.size() >= kMaxPresses) return refuse(n, "more presses than a visit keeps");
        last = t;
        v.presses.push_back({t, {static_cast<float>(x), static_cast<float>(y)}});
    }
    if (v.scene.empty()) return refuse(n + 1, "no room scene named");
    return v;
}

std::optional<Visit> VisitLog::read() const {
    if (path_.empty()) return std::nullopt;
    FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) return std::nullopt;  // no visit was under way
    std::string text;
    char buf[4096];
    size_t got;
    // Stops reading once past the limit, so a huge file is never loaded whole; the size test below
    // then refuses it.
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0 && static_cast<long>(text.size()) <= kMaxBytes)
        text.append(buf, got);
    // The error flag has to be read before fclose, which ends the stream's life.
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) {
        log_.error("the room visit in " + path_ + " cannot be read; the room is not restored");
        return std::nullopt;
    }
    if (static_cast<long>(text.size()) > kMaxBytes) {
        log_.error("the room visit in " + path_ + " is too long to be one; the room is not restored");
        return std::nullopt;
    }
    std::string why;
    std::optional<Visit> v = parse(text, &why);
    if (!v) log_.error("the room visit in " + path_ + " is damaged (" + why + "); the room is not restored");
    return v;
}

void VisitLog::write(const std::string& text, bool append) {
    if (path_.empty()) return;
    FILE* f = std::fopen(path_.c_str(), append ? "ab" : "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as part of the write.
    // Opening and closing for each press also means a killed process loses no earlier line.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        // Nothing depends on it but a restore: the visit just goes unkept.
        log_.error("the room visit cannot be kept in " + path_ + "; a restart will not bring the room back");
        // Later presses must not be appended after a lost one, since a replay with a gap could end
        // in a different room state. The file goes for the same reason.
        recording_ = false;
        std::remove(path_.c_str());
    }
    if (saved_) saved_();
}

void VisitLog::discard() {
    recording_ = false;
    if (path_.empty()) return;
    // A file that was not there is no error, and the callback runs only when something was
    // removed.
    if (std::remove(path_.c_str()) == 0 && saved_) saved_();
}

void VisitLog::observe(const World& world) {
    // Compares load counts, not names, so loading the same room again starts a new log.
    if (world.loads() == seen_loads_) return;
    seen_loads_ = world.loads();
    if (!is_room(world.scene_name())) {
        if (recording_ || seen_loads_ == 1) discard();  // the visit is over: left, or a new run began elsewhere
        return;
    }
    recording_ = true;
    // Press times count from here, so the log does not depend on how long the world had already
    // run.
    since_ = world.time();
    count_ = 0;
    write(std::string(kHeader) + "\nscene " + world.scene_name() + "\n", false);
}

void VisitLog::press(const World& world, Vec2 screen) {
    if (!recording_) return;
    ViewMap vm = world.view_map();
    if (!vm.inside(screen) || vm.vw <= 0 || vm.vh <= 0) return;  // the bars take no presses
    // Drops the whole log, because its first part alone would restore an earlier state of the
    // room.
    if (count_ >= kMaxPresses) {
        log_.info("the room visit is longer than a restore replays; it is no longer kept");
        discard();
        return;
    }
    ++count_;
    // Stored in reference coordinates, so the press finds the same spot in a window of another
    // size. A press 3.5 s in at the centre is written as "3.5000 960.0 540.0".
    Vec2 r = vm.to_reference(screen);
    char line[96];
    std::snprintf(line, sizeof line, "%.4f %.1f %.1f\n", world.time() - since_, r.x, r.y);
    write(line, true);
}

// False only when the scene cannot be loaded; true even if the presses then led out of the room.
bool VisitLog::replay(World& world, const Visit& visit) {
    if (!world.load_scene(visit.scene)) return false;
    observe(world);  // the replayed presses are the new visit's first
    const double start = world.time();
    // Steps whole frames while one still fits, then the remainder: a press at 0.04 s takes two
    // frames to 0.0333 and a step of about 0.0067. Remainders up to 1e-9 are taken as rounding.
    for (const Visit::Press& p : visit.presses) {
        while (world.time() - start + kFrame <= p.t) world.step(kFrame);
        if (double rest = p.t - (world.time() - start); rest > 1e-9) world.step(rest);
        // observe() is not called inside this loop, so seen_loads_ still names the load being
        // replayed.
        if (world.loads() != seen_loads_) break;  // an earlier press already left the room
        Vec2 screen = world.view_map().from_reference(p.at);
        // Logged before the world acts on it, so a press that leaves the room still belongs to
        // this visit.
        press(world, screen);
        world.press(screen);
    }
    // What the last presses started runs out; a door's fade may leave the room.
    for (double t = 0; t < kSettle; t += kFrame) {
        // Ends early once no fade runs and no deadline is pending, but not before 0.1 s, about six
        // frames, so the last press has time to start something.
        if (world.loads() == seen_loads_ && !world.fade().active && std::isinf(world.next_deadline()) && t > 0.1)
            break;
        world.step(kFrame);
        observe(world);
    }
    observe(world);
    log_.info("restored " + visit.scene + " from " + std::to_string(visit.presses.size()) + " presses");
    return true;
}

}  // namespace sr
