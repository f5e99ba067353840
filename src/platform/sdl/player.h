// The game on the desktop: one window, one loop on one thread.
//
// Events -> World::step with real time -> draw only when something visible
// changed -> present. When nothing moves the loop sleeps in the event queue
// until the next press or the next timed sequence's deadline, so a still
// room costs no CPU. Idle time fills the picture caches, one picture at a
// time, and a quit never waits for it.
#pragma once

#include <functional>
#include <string>

#include "platform/registry.h"
#include "platform/types.h"

namespace sr::sdl {

struct PlayerOptions {
    bool bench_first_frame = false;       // print "first-frame SECONDS" on stderr
    bool exit_after_first_frame = false;
    double idle_seconds = -1;             // >= 0: end the run after this long
    bool log_to_stderr = false;
    bool trace = false;                   // print each press, scene and screen fit on stdout
    std::string assets;                   // empty: beside the program, else the source tree's
    std::string scene = "Title";
};

// Seconds since the process started (the kernel's start time), so the
// first-frame figure includes loading the program itself. Call it once
// early so the fallback clock starts with main().
double seconds_since_process_start();

// The camera's viewport for a game screen of w x h pixels: the scenes' own
// screen fit, applied again when the window's size changes.
using ScreenFit = std::function<Rect(int w, int h)>;

// The exit status of a copy that found the game already running on its data folder.
inline constexpr int kAlreadyRunning = 3;

// Starts SDL, opens the window, plays until the player quits; the exit status.
int play(const PlayerOptions& options, const ScriptRegistry& registry, ScreenFit fit);

}  // namespace sr::sdl
