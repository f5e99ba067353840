// The platform's service interfaces. sdl/ implements them for the game,
// headless/ for tests and the makers' tool.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace sr {

// Two channels for the whole run: effects (one clip at a time) and music.
class Audio {
public:
    virtual ~Audio() = default;
    // Starts `clip` from the beginning, cutting what played; empty silences.
    virtual void play(Channel ch, const Clip& clip) = 0;
    virtual void stop(Channel ch) = 0;
    virtual void set_volume(Channel ch, float volume) = 0;
    // While on, every clip played on the channel repeats without end.
    virtual void set_loop(Channel ch, bool on) = 0;
    // The app went to the background (or came back).
    virtual void pause_all(bool paused) { (void)paused; }
};

// What became of the last save, so that the game can say on screen that
// progress is not being kept (the log lives in the same folder, and a
// player never reads it).
struct SaveStatus {
    enum class Trouble { none, no_space, not_allowed, no_folder, failed };
    Trouble trouble = Trouble::none;
    std::string where;  // the folder it tried to write
    int changes = 0;    // moves whenever trouble or where changes
    bool ok() const { return trouble == Trouble::none; }
};

// Integers by key that survive restarts. An absent key reads 0.
class Store {
public:
    virtual ~Store() = default;
    virtual int get(const std::string& key) const = 0;
    virtual void set(const std::string& key, int value) = 0;
    // Makes the current values durable. False (and one logged error) on failure.
    virtual bool save() = 0;
    // Deletes every key, durably.
    virtual void delete_all() = 0;
    // After a failed save (or erasure) the values stay in memory, the next
    // save tries again, and a success clears it.
    virtual SaveStatus save_status() const { return {}; }
};

enum class Language { English, Japanese };

class Device {
public:
    virtual ~Device() = default;
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    virtual Language language() const = 0;
    // Opens an http or https address in the browser, or a page of the game's
    // own folder (a relative address, or a file address inside the folder);
    // anything else is refused.
    virtual bool open_url(const std::string& url) = 0;
    // What open_url would open for `url` (a page of the game's folder as its
    // full address), for showing it to the player; empty when refused.
    virtual std::string address_of(const std::string& url) const { return url; }
    virtual void quit() = 0;
    // Where the game itself can take the whole screen and give it back (the
    // page); elsewhere the window's own controls do it.
    virtual bool can_fullscreen() const { return false; }
    virtual bool fullscreen() const { return false; }
    virtual void set_fullscreen(bool) {}
};

// The top banner advert (a house strip on the desktop).
class Banner {
public:
    virtual ~Banner() = default;
    virtual void show_top(const std::string& ad_unit_id) = 0;
};

class Log {
public:
    virtual ~Log() = default;
    virtual void error(const std::string& message) = 0;
    virtual void info(const std::string& message) = 0;
};

// Settings of the game (assets/settings.yaml).
struct Settings {
    std::string ad_unit_id;
    std::string walkthrough_url;
    Color fade_colour{0, 0, 0, 1};
    bool banner = true;
};

struct Services {
    Audio& audio;
    Store& store;
    Device& device;
    Banner& banner;
    Log& log;
};

}  // namespace sr
