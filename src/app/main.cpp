// sixrooms, the game on the desktop. Players start it with no arguments;
// the switches are for makers and the benchmarks. The window, the loop and
// the drawing live in platform/sdl/player.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/device/device.h"
#include "platform/sdl/player.h"
#include "rooms/game.h"
#ifdef __EMSCRIPTEN__
#include "app/web_run.h"
#endif

namespace {

// Turns the command line into player options and hands them to the player, whose return value
// becomes the exit status. The usage text serves two ends: help prints it on stdout, and a bad
// argument prints it on stderr after the reason. In the browser build a --run switch with a value
// is looked for first, because the parser would refuse it as unknown, and the game is then not
// started.
constexpr const char* kUsage =
    "usage: sixrooms [--scene NAME] [--assets DIR] [--log] [--trace]\n"
    "                [--bench-first-frame] [--bench-exit-after-first-frame] [--bench-idle SECONDS]\n"
    "  --scene NAME        start in the scene NAME instead of the title\n"
    "  --assets DIR        read the content from DIR (its scenes/, art/, audio/, fonts/)\n"
    "  --log               write the log to the terminal as well\n"
    "  --trace             print each scene, screen fit and press on stdout\n"
    "  --bench-first-frame print the seconds to the first picture on stderr\n"
    "  --bench-exit-after-first-frame   end once the first picture is shown\n"
    "  --bench-idle SECONDS             end after SECONDS\n";

enum class Parsed { Run, Help, Bad };

// Reads from left to right and stops at the first help switch or error, so --help before a bad
// argument gives Help and after it gives Bad. A repeated switch keeps its last value. `why` is set
// only for Bad.
Parsed parse(int argc, char** argv, sr::sdl::PlayerOptions& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // False for the last argument, so a trailing --scene passes its own branch by and reaches
        // the "wants a value" one. The next argument is taken whatever it looks like: --scene
        // --log asks for a scene named "--log".
        bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            return Parsed::Help;
        } else if (a == "--bench-first-frame") {
            o.bench_first_frame = true;
        } else if (a == "--bench-exit-after-first-frame") {
            o.exit_after_first_frame = true;
        } else if (a == "--bench-idle" && has_value) {
            char* end = nullptr;
            o.idle_seconds = std::strtod(argv[++i], &end);
            // Text left after the number is refused, as in "5s". The negated test also refuses
            // NaN, which a plain < 0 would let through.
            if (*end || !(o.idle_seconds >= 0)) {
                why = "--bench-idle wants a number of seconds, not \"" + std::string(argv[i]) + "\"";
                return Parsed::Bad;
            }
        } else if (a == "--log") {
            o.log_to_stderr = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--assets" && has_value) {
            o.assets = argv[++i];
        } else if (a == "--scene" && has_value) {
            o.scene = argv[++i];
        } else if (a == "--bench-idle" || a == "--assets" || a == "--scene") {
            why = a + " wants a value";
            return Parsed::Bad;
        } else {
            why = "unknown argument \"" + a + "\"";
            return Parsed::Bad;
        }
    }
    return Parsed::Run;
}

}  // namespace

int main(int argc, char** argv) {
    sr::sdl::seconds_since_process_start();
#ifdef __EMSCRIPTEN__
    // The page's ?run=FILE: play a packed scenario file here instead of the game.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--run") return sr::web::run_scenario(argv[i + 1]);
#endif
    sr::sdl::PlayerOptions options;
    std::string why;
    switch (parse(argc, argv, options, why)) {
        case Parsed::Help: std::fputs(kUsage, stdout); return 0;
        case Parsed::Bad: std::fprintf(stderr, "sixrooms: %s\n%s", why.c_str(), kUsage); return 2;
        case Parsed::Run: break;
    }
    return sr::sdl::play(options, sr::game_registry(), sr::frame::fit_16_9);
}
