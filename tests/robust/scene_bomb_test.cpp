// Scene files that cost far more than their size: aliases that repeat a
// tree (a few hundred bytes reaching gigabytes), or a flat file of tiny
// nodes. Each is refused with its file and line, by either YAML reader,
// and nothing is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene_loader.h"
#include "platform/scene_yaml.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

// Nine levels, each nine aliases of the one before: 9^9 scalars spelt out.
std::string alias_bomb() {
    std::string t = "objects: {}\nl0: &l0 [lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
    for (int i = 1; i <= 9; ++i) {
        std::string prev = "*l" + std::to_string(i - 1);
        t += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [";
        for (int k = 0; k < 9; ++k) t += prev + (k < 8 ? ", " : "");
        t += "]\n";
    }
    return t;
}

// Few nodes, each a long string repeated: megabytes of text from kilobytes.
std::string text_bomb() {
    std::string t = "objects: {}\nlong: &long \"" + std::string(64 * 1024, 'x') + "\"\nmany: [";
    for (int k = 0; k < 100; ++k) t += std::string(k ? ", " : "") + "*long";
    return t + "]\n";
}

// No aliases at all: a 4 MiB file can still hold millions of nodes.
std::string flat_bomb() {
    std::string t = "objects: {}\nmany: [";
    for (size_t k = 0; k < sr::yaml::kMaxNodes + 10; ++k) t += "1,";
    return t + "1]\n";
}

}  // namespace

TEST(BadSceneData, AScenesExpansionIsBoundedAndRefusedAtItsLineByEitherReader) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"alias bomb", alias_bomb(), "more than 100000 nodes"},
        {"text bomb", text_bomb(), "MB of text"},
        {"flat bomb", flat_bomb(), "more than 100000 nodes"},
    };
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-bomb-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    sr::test::TestWorld tw;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.text.size(), sr::SceneLoader::kMaxFileSize);
        for (bool slow : {false, true}) {
            try {
                slow ? sr::yaml::read_slow(c.text) : sr::yaml::read(c.text);
                ADD_FAILURE() << (slow ? "yaml-cpp" : "the reader") << " took it whole";
            } catch (const sr::yaml::ParseError& e) {
                EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
                EXPECT_GE(e.mark, 0);
            }
        }
        const fs::path file = dir / "Bomb.yaml";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        try {
            sr::SceneLoader::build(tw.world, file.string(), false);
            ADD_FAILURE() << "the loader built it";
        } catch (const sr::LoadError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_GT(e.line(), 0);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The real scenes stay well inside the bounds.
    for (const auto& f : fs::directory_iterator(fs::path(sr::test::game_assets()) / "scenes")) {
        if (f.path().extension() != ".yaml") continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_LT(sr::yaml::read_slow(text)->items.size(), sr::yaml::kMaxNodes / 10) << f.path();
    }
    fs::remove_all(dir);
}
