// Backends for tests and the makers' tool: they record what the game asked
// for instead of making noise or pixels.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace sr::headless {

class RecordingAudio : public Audio {
public:
    // One entry per play call, in call order; stop, volume and loop changes add none.
    struct Event {
        Channel channel;
        std::string clip;  // empty: silenced
        double time;
    };
    struct State {
        std::string clip;  // what plays now (empty: nothing)
        float volume = 1;
        bool loop = false;
    };

    void play(Channel ch, const Clip& clip) override {
        slot(ch).clip = clip.name;
        // Without a clock the time is 0. An empty clip is logged too, so silencing by play leaves
        // an event.
        events_.push_back({ch, clip.name, now_ ? *now_ : 0});
    }
    // Clears what plays but keeps the volume and loop switch for the next clip.
    void stop(Channel ch) override { slot(ch).clip.clear(); }
    void set_volume(Channel ch, float v) override { slot(ch).volume = v; }
    void set_loop(Channel ch, bool on) override { slot(ch).loop = on; }

    const State& state(Channel ch) const { return states_[static_cast<int>(ch)]; }
    const std::vector<Event>& events() const { return events_; }
    void clear_events() { events_.clear(); }
    // Stamps events with world time, when given a clock to read.
    void set_clock(const double* now) { now_ = now; }

private:
    State& slot(Channel ch) { return states_[static_cast<int>(ch)]; }
    // Indexed by the value of Channel: Effects is 0 and Music is 1, so a further channel needs a
    // larger array.
    State states_[2];
    std::vector<Event> events_;
    // Not owned: the clock must outlive every play call made while it is set.
    const double* now_ = nullptr;
};

// Keeps working values apart from the copy made by the last save, so a test can tell a value that
// was set from one that was saved. After set("a", 1), get("a") gives 1 at once, while saved()
// shows it only after save().
class MemoryStore : public Store {
public:
    // A missing key reads 0, the same as a key that was set to 0.
    int get(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void set(const std::string& key, int value) override { values_[key] = value; }
    bool save() override {
        saved_ = values_;
        ++saves_;
        return true;
    }
    // Empties both maps at once, with no save needed, and leaves the save count as it was.
    void delete_all() override {
        values_.clear();
        saved_.clear();
    }
    const std::map<std::string, int>& saved() const { return saved_; }
    int saves() const { return saves_; }

private:
    std::map<std::string, int> values_, saved_;
    int saves_ = 0;
};

class HeadlessDevice : public Device {
public:
    int screen_width() const override { return w_; }
    int screen_height() const override { return h_; }
    Language language() const override { return lang_; }
    // Records the request even when it fails, so opened() lists attempts rather than successes.
    bool open_url(const std::string& url) override {
        opened_.push_back(url);
        return browser_;
    }
    // Off: no browser can be opened (every open_url fails).
    void set_browser(bool on) { browser_ = on; }
    // Only raises a flag; the caller has to look at quit_requested() and end its run.
    void quit() override { quit_ = true; }
    bool can_fullscreen() const override { return can_fullscreen_; }
    bool fullscreen() const override { return fullscreen_; }
    // Turning it on works only after allow_fullscreen(true); otherwise the flag ends up false.
    void set_fullscreen(bool on) override { fullscreen_ = can_fullscreen_ && on; }
    void allow_fullscreen(bool on) { can_fullscreen_ = on; }

    void set_screen(int w, int h) { w_ = w, h_ = h; }
    void set_language(Language l) { lang_ = l; }
    const std::vector<std::string>& opened() const { return opened_; }
    bool quit_requested() const { return quit_; }

private:
    int w_ = 1920, h_ = 1080;
    Language lang_ = Language::English;
    std::vector<std::string> opened_;
    bool browser_ = true;
    bool quit_ = false;
    bool can_fullscreen_ = false, fullscreen_ = false;
};

class RecordingBanner : public Banner {
public:
    void show_top(const std::string& ad_unit_id) override { requests_.push_back(ad_unit_id); }
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
};

class CollectingLog : public Log {
public:
    // Errors are kept whether or not echo is on; info lines are only echoed, so errors() never
    // holds them.
    void error(const std::string& m) override {
        errors_.push_back(m);
        if (echo_) fprintf(stderr, "error: %s\n", m.c_str());
    }
    void info(const std::string& m) override {
        if (echo_) fprintf(stderr, "%s\n", m.c_str());
    }
    const std::vector<std::string>& errors() const { return errors_; }
    void set_echo(bool on) { echo_ = on; }

private:
    std::vector<std::string> errors_;
    bool echo_ = false;
};

// Everything a headless world needs, in one place.
struct Kit {
    RecordingAudio audio;
    MemoryStore store;
    HeadlessDevice device;
    RecordingBanner banner;
    CollectingLog log;
    // The result refers to this kit's members, so the kit must outlive whatever uses it.
    Services services() { return Services{audio, store, device, banner, log}; }
};

}  // namespace sr::headless
