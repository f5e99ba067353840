// One headless run of the game, set up as the player has it: recording
// services, a store, the world on a virtual clock of exact 1/60 s frames.
// The scenario runner, the monkey, lint, dump, shot and the test worlds all
// start the game through this.
#pragma once

#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "platform/world.h"

namespace sr::headless {

struct ProgramOptions {
    int width = 1920, height = 1080;
    Language language = Language::English;
    Settings settings;
    bool strict = false;  // scenes read as lint reads them: every field must bind
    bool echo = false;    // the log also goes to stderr
};

class Program {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `store`: where progress goes; the kit's memory store when null.
    Program(const ScriptRegistry& registry, const std::string& assets, const ProgramOptions& options = {},
            Store* store = nullptr)
        : store_(store ? *store : kit.store), world(services(), registry, Assets{assets}, options.settings) {
        kit.log.set_echo(options.echo);
        kit.device.set_screen(options.width, options.height);
        kit.device.set_language(options.language);
        kit.audio.set_clock(&now_);
        world.set_strict(options.strict);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.step(kFrame);
            now_ = world.time();
            if (after_frame) after_frame(world);
        }
    }
    // Runs after every frame: the runner's and the monkey's checks.
    std::function<void(World&)> after_frame;
    Store& store() const { return store_; }

    Kit kit;

private:
    Services services() { return Services{kit.audio, store_, kit.device, kit.banner, kit.log}; }
    Store& store_;
    double now_ = 0;

public:
    World world;  // last: it goes first, before the services it uses
};

}  // namespace sr::headless
