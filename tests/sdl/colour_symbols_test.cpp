// Colours read without colour: every colour a lock or the lamp shows has a
// shape of its own, drawn over the piece and following its colour at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/colour_symbols.h"
#include "platform/sdl/renderer.h"
#include "support/test_world.h"

namespace sr::test {
namespace {

TEST(ColourSymbols, EveryColourTheDialsAndTheLampShowHasItsOwnShapeAndPicture) {
    // The colour dial's cycle at its alpha, and the lamp's eight mixes.
    std::vector<Color> shown = {{1, 0, 0, 0.3f}, {0, 1, 0, 0.3f}, {0, 0, 1, 0.3f},
                                {1, 1, 0, 0.3f}, {0, 1, 1, 0.3f}, {1, 0, 1, 0.3f}};
    for (int m = 0; m < 8; ++m) shown.push_back({float(m & 1), float((m >> 1) & 1), float((m >> 2) & 1), 0.4f});
    std::set<std::string> shapes;
    for (const Color& c : shown) {
        const ColourSymbol* s = symbol_for(c);
        ASSERT_NE(s, nullptr) << c.r << " " << c.g << " " << c.b;
        shapes.insert(s->shape);
        EXPECT_TRUE(std::filesystem::is_regular_file(game_assets() + "/art/" + s->picture)) << s->picture;
    }
    EXPECT_EQ(shapes.size(), 8u) << "eight colours, eight shapes";
    EXPECT_EQ(symbol_for({0.5f, 0.5f, 0.5f, 1}), nullptr) << "a colour not in the table gets no shape";
}

// A room drawn with the software renderer, remembering which shapes it drew.
struct Drawn : TestWorld {
    explicit Drawn(const std::string& scene) : TestWorld(game_assets()) {
        kit.device.set_screen(960, 540);
        loaded = world.load_scene(scene);
        frames(1);
    }
    bool loaded = false;
    std::vector<sdl::Renderer::DrawnSymbol> symbols;
    uint32_t centre_rgb = 0;

    void look_at(float x, float y) {
        obj("maincamera").set_local_position({x, y, -10});
        frames(1);
    }
    // Draws the screen; the shape drawn on `piece` (empty for none) and the pixel at its centre.
    std::string draw(const std::string& piece) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        std::string drawn;
        {
            sdl::Renderer drawer(r, world.assets(), world.log());
            drawer.draw(world);
            SDL_RenderPresent(r);
            for (const auto& d : drawer.drawn_symbols())
                if (d.object == piece) drawn = d.colour;
        }
        Vec3 p = obj(piece).world_position();
        Vec2 at = world.view_map().from_world({p.x, p.y});
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<int>(at.y) * s->pitch;
        const Uint8* px = row + static_cast<int>(at.x) * 4;
        centre_rgb = (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2];
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
        return drawn;
    }
    bool centre_is_white() const {
        return ((centre_rgb >> 16) & 0xff) > 235 && ((centre_rgb >> 8) & 0xff) > 235 && (centre_rgb & 0xff) > 235;
    }
};

struct DialCase {
    const char* scene;
    float view_x, view_y;
    const char* dial;
    const char* piece;
    std::vector<std::string> cycle;  // the colour names from the start, press by press
};

class DialSymbols : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialSymbols, TheShapeFollowsTheDialThroughItsWholeCycle) {
    const DialCase& c = GetParam();
    Drawn room(c.scene);
    ASSERT_TRUE(room.loaded);
    room.look_at(c.view_x, c.view_y);
    for (size_t i = 0; i < c.cycle.size(); ++i) {
        EXPECT_EQ(room.draw(c.piece), c.cycle[i]) << "after " << i << " presses";
        EXPECT_TRUE(room.centre_is_white()) << "the shape shows at the piece's centre after " << i << " presses";
        room.press(c.dial);
        room.wait(0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, DialSymbols,
    ::testing::Values(DialCase{"Room2", -20, -10, "color_1", "cabinet_panel_1",
                               {"red", "green", "blue", "yellow", "cyan", "magenta", "red"}},
                      DialCase{"Room4", 20, 10, "maru_color_l", "maru_l",
                               {"blue", "yellow", "cyan", "magenta", "red", "green", "blue"}}));

TEST(ColourSymbols, TheLampsLightShowsTheShapeOfEachOfItsEightMixes) {
    Drawn room("Room2");
    ASSERT_TRUE(room.loaded);
    room.look_at(0, -20);
    room.obj("aroma_light").set_active(true);  // the battery is in
    std::set<std::string> seen;
    for (int m = 0; m < 8; ++m) {
        // Switches pressed as a binary count: every mix once.
        if (m > 0) {
            int flipped = m ^ (m - 1);
            if (flipped & 1) room.press("switch_aroma_l");
            if (flipped & 2) room.press("switch_aroma_c");
            if (flipped & 4) room.press("switch_aroma_r");
            room.wait(0.2);
        }
        std::string drawn = room.draw("aroma_light");
        const ColourSymbol* expected = symbol_for(room.obj("aroma_light").sprite()->colour());
        ASSERT_NE(expected, nullptr) << "mix " << m;
        EXPECT_EQ(drawn, expected->name) << "mix " << m;
        seen.insert(drawn);
    }
    EXPECT_EQ(seen.size(), 8u) << "eight mixes, eight shapes";
}

}  // namespace
}  // namespace sr::test
