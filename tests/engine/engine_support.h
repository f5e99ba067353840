// Tiny script kinds and a scratch assets folder for the engine's own tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace sr::enginetest {

// Records what happens to it, so a test can read the order of events.
inline std::vector<std::string>& journal() {
    // The list lives for the whole test process, so entries from one test would reach the next;
    // EngineWorld's constructor empties it. A second EngineWorld made inside one test also wipes
    // what the first has logged.
    static std::vector<std::string> j;
    return j;
}

class Probe : public Script {
public:
    // These defaults are what tests see when a scene leaves a value field out.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    GameObject* target = nullptr;
    Probe* other = nullptr;
    Clip sound;
    std::vector<GameObject*> row;
    SR_FIELDS(count, speed, flag, label, target, other, sound, row)

    void awake() override { journal().push_back("awake " + object().name()); }
    void start() override { journal().push_back("start " + object().name()); }
    void on_press() override { journal().push_back("press " + object().name()); }
};

// Has no fields of its own; tests use it as an object that carries a script but not a Probe.
class Other : public Script {};

// A sequence that logs each step: "<name> 0", wait, "<name> 1", wait, ...
class Stepper : public Script {
public:
    // The name is taken by value because the coroutine goes on using it after the caller's
    // statement has ended; a reference to a temporary would dangle after the first wait.
    Sequence steps(std::string name, double gap, int n) {
        for (int i = 0; i < n; ++i) {
            journal().push_back(name + " " + std::to_string(i));
            // No wait follows the last step: with n = 3 and gap = 0.5 there are three entries and
            // two waits, and n = 0 logs nothing.
            if (i + 1 < n) co_await wait(gap);
        }
    }
};

inline ScriptRegistry& test_registry() {
    // Built on first use and then shared by the worlds that ask for it, so a kind added here is
    // known to every EngineWorld.
    static ScriptRegistry r = [] {
        ScriptRegistry reg;
        register_platform_scripts(reg);
        reg.shared().add<Probe>();
        reg.shared().add<Other>();
        reg.shared().add<Stepper>();
        return reg;
    }();
    return r;
}

// A fresh assets folder with one picture and one clip, for scenes written by tests.
class Scratch {
public:
    Scratch() {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for several Scratch objects in one process.
        root_ = std::filesystem::temp_directory_path() /
                ("sixrooms-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(root_ / "scenes" / "prefabs");
        std::filesystem::create_directories(root_ / "art");
        std::filesystem::create_directories(root_ / "audio");
        write("art/dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><rect width='1' height='1'/></svg>");
        write("audio/beep.wav", "RIFF");
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, which matters
        // inside a destructor.
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next load reads it. The folder must already exist: a stream that cannot open drops
        // the text without an error.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    void scene(const std::string& name, const std::string& yaml) { write("scenes/" + name + ".yaml", yaml); }
    std::string root() const { return root_.string(); }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path root_;
};

struct EngineWorld {
    // Order matters here: world is built from kit and files, so both must be declared before it,
    // and they are then destroyed after it.
    Scratch files;
    headless::Kit kit;
    World world{kit.services(), test_registry(), Assets{files.root()}};

    EngineWorld() { journal().clear(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    GameObject& obj(const std::string& name) {
        // find reports how many objects match, so a name that fits two objects fails the test
        // instead of quietly picking one.
        int matches = 0;
        GameObject* o = world.find(name, &matches);
        if (matches > 1) throw std::runtime_error(std::to_string(matches) + " objects are named " + name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
};

}  // namespace sr::enginetest
