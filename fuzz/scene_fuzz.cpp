// Fuzzes the scene-file loader: the input is written as scenes/F.yaml of a
// scratch assets folder (beside the game's prefabs, pictures and sounds) and
// loaded into a world, which then runs a few frames. Any input must load or
// be refused with a logged error; nothing may crash, leak or read out of
// bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/world.h"
#include "rooms/game.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root;
    sr::ScriptRegistry registry = sr::game_registry();
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-fuzz-scene-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        fs::path game = SIXROOMS_ASSET_DIR;
        fs::create_directories(root / "scenes");
        fs::copy(game / "scenes" / "prefabs", root / "scenes" / "prefabs", fs::copy_options::recursive);
        for (const char* d : {"art", "audio", "fonts"})
            if (fs::exists(game / d)) fs::create_directory_symlink(game / d, root / d);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    {
        std::ofstream out(scratch.root / "scenes" / "Room1F.yaml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sr::headless::Kit kit;
    sr::World world(kit.services(), scratch.registry, sr::Assets{scratch.root.string()});
    if (world.load_scene("Room1F")) {
        for (int i = 0; i < 3; ++i) world.step(1.0 / 60);
    } else if (kit.log.errors().empty()) {
        std::fprintf(stderr, "scene refused without an error\n");
        __builtin_trap();
    }
    return 0;
}
