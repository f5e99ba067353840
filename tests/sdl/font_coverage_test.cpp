// The shipped fonts are cut down to what the game shows (tools/fonts/subset.py):
// every character a scene file or the game's code may show must still be in them.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/test_world.h"

namespace sr::test {
namespace {

// The code points of a UTF-8 file's text.
void add_code_points(const std::filesystem::path& file, std::set<char32_t>& out) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string s = buf.str();
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // otherwise four. The text is taken to be valid UTF-8.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For E3 81
        // 82: 0xE3 & 0x0F is 3, then 0xC1, then 0x3042.
        char32_t cp = n == 1 ? c : c & (0x3f >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        // Control characters such as line breaks have no glyph to look for.
        if (cp >= 0x20) out.insert(cp);
        i += n;
    }
}

TEST(Fonts, EveryCharacterOfTheScenesAndTheCodeIsInBothShippedFonts) {
    namespace fs = std::filesystem;
    std::set<char32_t> wanted;
    // Printable ASCII is required whether or not a file contains it.
    for (char32_t c = 0x20; c < 0x7f; ++c) wanted.insert(c);
    const fs::path top = fs::path(game_assets()).parent_path();
    // Files are read whole, so a character that stands only in a source comment is required as
    // well.
    for (const auto& [dir, ext] : {std::pair{top / "assets" / "scenes", ".yaml"}, std::pair{top / "src", ".cpp"},
                                   std::pair{top / "src", ".h"}})
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().extension() == ext) add_code_points(e.path(), wanted);
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* name : {"Mplus1-Medium.otf", "Mplus1-Bold.otf"}) {
        TTF_Font* font = TTF_OpenFont((game_assets() + "/fonts/" + name).c_str(), 24);
        ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
        // Gathers all the gaps of a font, so one failure names them together.
        std::string missing;
        for (char32_t c : wanted)
            if (!TTF_GlyphIsProvided32(font, c)) missing += " U+" + std::to_string(static_cast<unsigned>(c));
        EXPECT_TRUE(missing.empty()) << name << " lacks" << missing << ": run tools/fonts/subset.py";
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace sr::test
