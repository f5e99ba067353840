// Damaged scene data: every scene file of the game (and every prefab they
// include) cut off at many places, at line ends and inside lines. Each cut
// file either loads and runs, or fails with one error naming the file and
// line ("file:line: ..."); it never crashes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spill(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Cut points: a spread of line ends and a spread of byte offsets (some in
// the middle of a word, a quoted string or a multi-byte character).
std::vector<size_t> cuts(const std::string& text) {
    std::vector<size_t> line_ends;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') line_ends.push_back(i + 1);
    std::vector<size_t> out = {0, 1};
    const size_t kLines = 40, kBytes = 24;
    for (size_t i = 0; i < kLines && !line_ends.empty(); ++i) out.push_back(line_ends[i * line_ends.size() / kLines]);
    for (size_t i = 1; i <= kBytes; ++i) out.push_back(i * text.size() / (kBytes + 1) + i % 7);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove_if(out.begin(), out.end(), [&](size_t c) { return c >= text.size(); }), out.end());
    return out;
}

struct Case {
    fs::path file;                    // the file cut (relative to scenes/)
    std::vector<std::string> scenes;  // the scenes that read it
};

}  // namespace

TEST(BadSceneData, EverySceneFileCutShortLoadsOrFailsWithItsFileAndLineNeverCrashes) {
    const fs::path game = fs::path(sr::test::game_assets()) / "scenes";
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-cut-XXXXXX").string();
    const fs::path root = mkdtemp(tmpl.data());
    const fs::path scenes = root / "scenes";
    fs::copy(game, scenes, fs::copy_options::recursive);
    // The pictures, sounds and fonts are the game's own (the loader checks pictures).
    for (const char* d : {"art", "audio", "fonts"})
        if (fs::exists(game.parent_path() / d)) fs::create_directory_symlink(game.parent_path() / d, root / d);

    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(game))
        if (e.path().extension() == ".yaml") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());

    std::vector<Case> cases;
    for (const auto& n : names) cases.push_back({n + ".yaml", {n}});
    for (auto& e : fs::directory_iterator(game / "prefabs")) {
        Case c{fs::path("prefabs") / e.path().filename(), {}};
        for (const auto& n : names)
            if (slurp(game / (n + ".yaml")).find(c.file.generic_string()) != std::string::npos) c.scenes.push_back(n);
        if (!c.scenes.empty()) cases.push_back(c);
    }

    int loaded = 0, refused = 0;
    for (const Case& c : cases) {
        const std::string whole = slurp(game / c.file);
        for (size_t cut : cuts(whole)) {
            spill(scenes / c.file, whole.substr(0, cut));
            for (const std::string& scene : c.scenes) {
                SCOPED_TRACE(c.file.string() + " cut at byte " + std::to_string(cut) + ", loading " + scene);
                sr::test::TestWorld t(root.string());
                bool ok = t.world.load_scene(scene);
                if (ok) {
                    ++loaded;
                    t.frames(3);  // its scripts wake and run on whatever is left
                    continue;
                }
                ++refused;
                ASSERT_FALSE(t.kit.log.errors().empty()) << "refused without a word";
                const std::string& e = t.kit.log.errors().back();
                // The error names the cut file (or the scene that includes it) and a line.
                bool names_line = false;
                for (const fs::path& f : {c.file, fs::path(scene + ".yaml")}) {
                    std::string head = "scenes/" + f.generic_string() + ":";
                    for (size_t at = e.find(head); at != std::string::npos && !names_line; at = e.find(head, at + 1)) {
                        size_t d = at + head.size(), digits = d;
                        while (digits < e.size() && std::isdigit(static_cast<unsigned char>(e[digits]))) ++digits;
                        names_line = digits > d && e.compare(digits, 2, ": ") == 0;
                    }
                }
                EXPECT_TRUE(names_line) << e;
                EXPECT_EQ(t.world.scene_name(), "") << "a refused scene was installed";
            }
        }
        spill(scenes / c.file, whole);
    }
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
    EXPECT_GT(refused, 0) << "no cut was refused: the cuts miss the files";
    fs::remove_all(root);
}
