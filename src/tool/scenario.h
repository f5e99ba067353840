// Scenario files: one command per line, played headlessly against the real
// scene files, the real hit test and a virtual clock of exact 1/60 s frames.
//
//   scene NAME | press NAME | double NAME | tap X Y | wait SECONDS | goto NAME | camera X Y
//   include FILE
//   hand K|ITEM|none | store KEY VALUE | restart | shot FILE.png
//   expect shown|hidden|gone|pressable|inert NAME
//   expect hand K|ITEM|none | flag K true|false | store KEY VALUE | scene NAME | loads N
//   expect camera X Y | colour NAME R G B A | text NAME TEXT...
//   expect sound CLIP | nosound CLIP | music CLIP|none
//
// `expect loads N`: the scene loads since the program started (a restart
// starts the count again). `goto NAME` puts the camera on the view NAME lies
// in. A name that several objects share is an error: use a path. ITEM is an
// item's name in the scene's room's item table (`hand key` is `hand 9` in Room 1).
// A word starting with '#' starts a comment. `scene`, `press`, `tap` and
// `hand` run one frame after they act, so what they start has started.
// `double NAME` presses NAME twice in one frame; `include FILE` plays FILE's
// commands there (read_scenario). A command after which the
// game has logged an error fails with the log's message.
// Consecutive sound expectations share one window: the effects started since
// the sound expectation before them; each `expect sound` uses up one start.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/world.h"

namespace sr::tool {

struct Verb;  // a line of the table of verbs (scenario.cpp)

struct Command {
    std::string file;               // the file it was read from (read_scenario)
    int line = 0;
    const Verb* row = nullptr;      // its verb's row: how it was checked, what it does
    std::string verb;               // "scene", "press", ... or "expect"
    std::string what;               // expect: "shown", "hand", ...
    std::vector<std::string> args;  // the words after verb (and what)
    std::vector<double> numbers;    // the numeric arguments, parsed
    std::string rest;               // expect text: the rest of the line
};

struct ParseError {
    std::string file;  // set by read_scenario
    int line = 0;
    std::string message;
};

struct Scenario {
    std::vector<Command> commands;
    std::vector<ParseError> errors;  // every malformed line, in order
};

Scenario parse_scenario(const std::string& text);

// A scenario file with every `include FILE` replaced by that file's commands
// (FILE relative to the including file). An included file's leading `store`
// and `scene` lines, its set-up for playing alone, are left out: the file
// that includes it has brought the game there. A file that cannot be read,
// is too large or includes itself is an error on the `include` line (line 0
// for the file named).
Scenario read_scenario(const std::string& path);

struct RunOptions {
    std::string assets;  // the folder with scenes/, art/, audio/
    int width = 1920, height = 1080;
    Language language = Language::English;
    Settings settings;
    // Where the progress file lives; empty: a fresh temporary folder, removed after.
    std::string data_folder;
    // Told of each press just before it lands (the object that takes it, or
    // null for a tap on nothing) and of each wait: `presses` lists them.
    std::function<void(const World&, const GameObject*, Vec2 screen_point, int line)> on_press;
    std::function<void(double seconds)> on_wait;
    // Told after each command has run (`sheet` draws the views it changed).
    std::function<void(World&, const Command&)> after_command;
    // Scenes read as lint reads them (each object knows its file:line).
    bool strict = false;
};

enum Exit { kPassed = 0, kFailed = 1, kMalformed = 2 };

// Plays one scenario file in a fresh run of the program, with its progress
// file in a fresh temporary folder (or in `options.data_folder`). Failures go to `err` as FILE:LINE: ...
int run_scenario_file(const std::string& path, const RunOptions& options, std::ostream& err);

// The game's settings from `assets`/settings.yaml (defaults when absent).
// Problems are appended to `problems`; the defaults stand for what is bad.
Settings read_settings(const std::string& assets, std::vector<std::string>& problems);

}  // namespace sr::tool
