// Drawing the renderer's test card: where the bars, the pictures, the layer
// and the fade land, checked pixel by pixel at two screen sizes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/sdl/banner.h"
#include "platform/sdl/render.h"
#include "platform/sdl/renderer.h"
#include "support/test_world.h"

namespace {

using sr::sdl::Pixels;

std::string card() { return sr::test::fixtures() + "/sdl/assets"; }

uint32_t rgb(uint32_t rgba) { return rgba >> 8; }
// Blending rounds either way by one step.
bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        int x = static_cast<int>((a >> shift) & 0xff), y = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(x - y) > 2) return false;
    }
    return true;
}
constexpr uint32_t kBlack = 0x000000, kRed = 0xff0000, kGreen = 0x00ff00, kYellow = 0xffff00, kBlue = 0x0000ff,
                   kWhite = 0xffffff, kMagenta = 0xff00ff;

struct Card {
    sr::test::TestWorld tw{card()};
    Pixels px;
    Card(int w, int h) {
        tw.kit.device.set_screen(w, h);
        EXPECT_TRUE(tw.world.load_scene("Screen"));
        tw.frames(2);
    }
    void render() {
        std::string error;
        ASSERT_TRUE(sr::sdl::render_to_pixels(tw.world, px, &error)) << error;
    }
    // The screen pixel of a world point and of a reference-frame point.
    uint32_t world_at(float x, float y) {
        sr::Vec2 s = tw.world.view_map().from_world({x, y});
        return rgb(px.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    }
    uint32_t layer_at(float x, float y) {
        sr::Vec2 s = tw.world.view_map().from_reference({x, y});
        return rgb(px.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    }
};

}  // namespace

TEST(Drawing, TheTestCardLandsWhereTheSceneSaysAtEverySize) {
    struct Size {
        int w, h;
        int bar;  // rows of black above and below the picture
    };
    for (Size s : {Size{1920, 1080, 0}, Size{2048, 1536, 192}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Card c(s.w, s.h);
        c.render();
        ASSERT_EQ(c.px.w, s.w);
        ASSERT_EQ(c.px.h, s.h);
        if (s.bar > 0) {
            // Bars top and bottom, the picture between them.
            for (int x : {0, s.w / 2, s.w - 1}) {
                EXPECT_EQ(rgb(c.px.at(x, 0)), kBlack);
                EXPECT_EQ(rgb(c.px.at(x, s.bar - 1)), kBlack);
                EXPECT_EQ(rgb(c.px.at(x, s.bar + 1)), kRed);
                EXPECT_EQ(rgb(c.px.at(x, s.h - s.bar - 2)), kRed);
                EXPECT_EQ(rgb(c.px.at(x, s.h - s.bar)), kBlack);
                EXPECT_EQ(rgb(c.px.at(x, s.h - 1)), kBlack);
            }
        } else {
            for (auto [x, y] : {std::pair{0, 0}, {s.w - 1, 0}, {0, s.h - 1}, {s.w - 1, s.h - 1}})
                EXPECT_EQ(rgb(c.px.at(x, y)), kRed);
        }
        EXPECT_EQ(c.world_at(0, 0), kRed);             // the hidden green cover is not drawn
        EXPECT_EQ(c.world_at(-4.5f, 0), kGreen);       // green alone
        EXPECT_EQ(c.world_at(-3.5f, 0), kGreen);       // the overlap: higher order on top
        EXPECT_EQ(c.world_at(-2.5f, 0), kYellow);      // yellow alone
        uint32_t a = c.world_at(3.2f, 2.8f), b = c.world_at(3.2f + 0.5f, 2.8f);
        EXPECT_TRUE((a == kMagenta && b == kBlack) || (a == kBlack && b == kMagenta))  // the broken picture's checks
            << std::hex << a << " " << b;
        EXPECT_EQ(c.layer_at(150, 150), kBlue);        // the card, left half
        EXPECT_EQ(c.layer_at(250, 150), kWhite);       // right half
        EXPECT_EQ(c.layer_at(960, 420), kBlue);        // the turned bar reaches up and down
        EXPECT_EQ(c.layer_at(1080, 300), kRed);        // but no longer sideways
        EXPECT_TRUE(near(c.layer_at(1700, 900), 0x800000u)) << std::hex << c.layer_at(1700, 900);   // black at half alpha over red
        // The label: white glyphs somewhere on its line, none far from it.
        int white = 0;
        for (int x = 760; x < 1160; x += 2) white += c.layer_at(static_cast<float>(x), 980) == kWhite;
        EXPECT_GT(white, 5);
        EXPECT_EQ(c.layer_at(960, 1060), kRed);
    }
}

TEST(Drawing, TheCameraSeesOnlyItsOwnViewAndBlackWhereNothingIs) {
    Card c(1920, 1080);
    c.tw.world.main_camera()->object().set_local_position({20, 0, -10});
    c.render();
    EXPECT_EQ(c.world_at(20, 0), kBlack);
    EXPECT_EQ(c.layer_at(150, 150), kBlue);  // layers stay put on screen
}

TEST(Drawing, TheFadeCoversEverythingWithItsOpacity) {
    Card c(2048, 1536);
    c.tw.world.fade_load("Screen", 1.0);
    c.tw.wait(0.5);
    ASSERT_TRUE(c.tw.world.fade().active);
    float opacity = c.tw.world.fade().opacity;
    c.render();
    uint32_t red = c.world_at(0, 0) >> 16;
    EXPECT_NEAR(red, 255 * (1 - opacity), 3);
    EXPECT_NEAR(static_cast<float>(c.layer_at(150, 150) & 0xff), 255 * (1 - opacity), 3);
}

TEST(Drawing, ABrokenPictureIsReportedOncePerPictureHoweverOftenItIsDrawn) {
    Card c(1920, 1080);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    size_t before = c.tw.kit.log.errors().size();
    {
        sr::sdl::Renderer drawer(r, c.tw.world.assets(), c.tw.world.log());
        for (int i = 0; i < 3; ++i) drawer.draw(c.tw.world);
    }
    ASSERT_EQ(c.tw.kit.log.errors().size(), before + 1);
    EXPECT_NE(c.tw.kit.log.errors().back().find("broken.svg"), std::string::npos);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

TEST(Drawing, RasterisedPicturesComeBackFromTheDiskCacheOnTheNextRun) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sixrooms-cache-XXXXXX").string();
    std::string dir = mkdtemp(tmpl.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    sr::headless::CollectingLog log;
    std::string file = card() + "/art/half.svg";
    {
        sr::sdl::PictureCache first(r, log, dir);
        ASSERT_NE(first.get(file, 200, 100), nullptr);
        EXPECT_EQ(first.rasterised(), 1);
        EXPECT_TRUE(first.pending_writes());
        while (first.flush_one()) {
        }
    }
    {
        sr::sdl::PictureCache second(r, log, dir);
        SDL_Texture* t = second.get(file, 200, 100);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(second.rasterised(), 0);
        EXPECT_EQ(second.from_disk(), 1);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 200);
        EXPECT_EQ(h, 100);
        second.get(file, 400, 200);  // another size is rasterised afresh
        EXPECT_EQ(second.rasterised(), 1);
    }
    EXPECT_TRUE(log.errors().empty());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(dir);
}

TEST(Drawing, AColdFirstPictureIsAHalfSizeDraftUntilItIsSharpened) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sixrooms-draft-XXXXXX").string();
    std::string dir = mkdtemp(tmpl.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    sr::headless::CollectingLog log;
    std::string file = card() + "/art/half.svg";
    auto size_of = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    {
        sr::sdl::PictureCache cache(r, log, dir);
        cache.set_draft(true);
        EXPECT_EQ(size_of(cache.get(file, 200, 100)), (std::pair{100, 50}));
        EXPECT_FALSE(cache.pending_writes());  // a draft never reaches the disk cache
        cache.set_draft(false);
        EXPECT_TRUE(cache.sharpen_one());
        EXPECT_EQ(size_of(cache.get(file, 200, 100)), (std::pair{200, 100}));
        EXPECT_EQ(cache.rasterised(), 2);  // the draft, then the sharp one
        EXPECT_FALSE(cache.sharpen_one());
        while (cache.flush_one()) {
        }
    }
    {
        // With the picture on disk there is nothing to draft: it comes back sharp.
        sr::sdl::PictureCache cache(r, log, dir);
        cache.set_draft(true);
        EXPECT_EQ(size_of(cache.get(file, 200, 100)), (std::pair{200, 100}));
        EXPECT_FALSE(cache.sharpen_one());
    }
    EXPECT_TRUE(log.errors().empty());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(dir);
}

TEST(Drawing, TheBannerStripAndTheMakersHotspotOutlinesGoOverThePicture) {
    Card c(1920, 1080);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    sr::sdl::HouseBanner banner(c.tw.world.log());
    banner.show_top("unit");
    {
        sr::sdl::Renderer drawer(r, c.tw.world.assets(), c.tw.world.log());
        sr::sdl::DrawOptions o{true, &banner, 1};
        EXPECT_EQ(drawer.banner_height(o), 90);
        drawer.draw(c.tw.world, o);
    }
    auto pixel = [&](int x, int y) {
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x], surface->format, &cr, &cg, &cb,
                    &ca);
        return (uint32_t(cr) << 16) | (uint32_t(cg) << 8) | cb;
    };
    EXPECT_EQ(pixel(1900, 40), 0x3a2218u);   // the strip
    EXPECT_EQ(pixel(1900, 100), kRed);       // the picture under it
    EXPECT_EQ(pixel(100, 150), 0x00ff78u);   // the card's left edge, outlined: it takes presses
    EXPECT_NE(pixel(1600, 900), 0x00ff78u);  // the veil's edge is not: its press target is off
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
