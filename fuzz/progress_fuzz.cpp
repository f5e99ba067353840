// Fuzzes the progress-file reader: the input is the progress file (and, on
// odd first bytes, the backup beside a missing main file) of a fresh folder,
// read by the store as the game does at start. The store must come up, keep
// only well-formed keys, and what it then saves must read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"

namespace fs = std::filesystem;

namespace {

fs::path folder() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-fuzz-progress-XXXXXX").string();
        return fs::path(mkdtemp(tmpl.data()));
    }();
    return dir;
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "progress fuzz: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = folder();
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool as_backup = size > 0 && (data[0] & 1) && text.rfind("sixrooms", 0) != 0;
    {
        std::ofstream out(dir / (as_backup ? "progress.bak" : "progress.txt"), std::ios::binary);
        out << text;
    }

    // Whatever the parser accepts survives its own round trip.
    if (auto values = sr::sdl::FileStore::parse(text)) {
        for (auto& [k, v] : *values) check(sr::sdl::FileStore::valid_key(k), "a bad key accepted");
        check(sr::sdl::FileStore::parse(sr::sdl::FileStore::serialise(*values)) == values, "round trip differs");
    }

    sr::headless::CollectingLog log;
    std::map<std::string, int> seen;
    {
        sr::sdl::FileStore store(dir.string(), log);
        for (const char* k : {"main2", "main3", "main4", "main5", "main6"}) seen[k] = store.get(k);
        store.set("main2", seen["main2"]);
        check(store.save(), "save failed");
    }
    sr::headless::CollectingLog again_log;
    sr::sdl::FileStore again(dir.string(), again_log);
    for (auto& [k, v] : seen) check(again.get(k) == v, "saved progress reads back different");
    check(again_log.errors().empty(), "a fresh save reads back damaged");
    return 0;
}
