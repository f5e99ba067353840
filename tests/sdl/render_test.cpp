// Drawing the renderer's test card: where the bars, the pictures, the layer
// and the fade land, checked pixel by pixel at two screen sizes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>
#include <filesystem>
#include <fstream>

#include "platform/sdl/banner.h"
#include "platform/sdl/device.h"
#include "platform/sdl/render.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text.h"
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

// A picture cache's surroundings: a folder of its own for the disk cache,
// a software renderer drawing into a surface, and a log.
struct CacheRig {
    std::string dir;
    SDL_Surface* surface;
    SDL_Renderer* r;
    sr::headless::CollectingLog log;
    CacheRig(const char* name, int w, int h) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        dir = mkdtemp(tmpl.data());
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        r = SDL_CreateSoftwareRenderer(surface);
    }
    ~CacheRig() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(dir);
    }
    CacheRig(const CacheRig&) = delete;
    CacheRig& operator=(const CacheRig&) = delete;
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
    CacheRig rig("sixrooms-cache", 64, 64);
    auto& [dir, surface, r, log] = rig;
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
}

TEST(Drawing, AScenesFirstPicturesComeBackFromTheDiskCacheTogetherAsTheyWereDrawn) {
    CacheRig rig("sixrooms-many", 300, 150);
    auto& [dir, surface, r, log] = rig;
    const std::vector<sr::sdl::PictureCache::Request> wanted = {
        {card() + "/art/half.svg", 300, 150}, {card() + "/art/yellow.svg", 120, 80}, {card() + "/art/half.svg", 90, 40}};
    // What each picture looks like drawn alone, freshly rasterised.
    auto drawn = [&](SDL_Texture* t, const sr::sdl::PictureCache::Request& q) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect at{0, 0, q.w, q.h};
        SDL_RenderCopy(r, t, nullptr, &at);
        SDL_RenderFlush(r);
        std::vector<uint32_t> px(static_cast<size_t>(q.w) * q.h);
        for (int y = 0; y < q.h; ++y)
            std::memcpy(&px[static_cast<size_t>(y) * q.w], static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                        static_cast<size_t>(q.w) * 4);
        return px;
    };
    std::vector<std::vector<uint32_t>> fresh;
    {
        sr::sdl::PictureCache writer(r, log, dir);
        for (const auto& q : wanted) fresh.push_back(drawn(writer.get(q.file, q.w, q.h), q));
        while (writer.flush_one()) {
        }
    }
    // A damaged file in the cache is made afresh, quietly.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().string().find("-90x40") != std::string::npos)
            std::filesystem::resize_file(e.path(), std::filesystem::file_size(e.path()) / 2);
    {
        sr::sdl::PictureCache reader(r, log, dir);
        reader.load_now(wanted);
        EXPECT_EQ(reader.from_disk(), 2);
        EXPECT_EQ(reader.rasterised(), 1);
        for (size_t i = 0; i < wanted.size(); ++i) {
            ASSERT_TRUE(reader.has(wanted[i].file, wanted[i].w, wanted[i].h));
            EXPECT_EQ(drawn(reader.get(wanted[i].file, wanted[i].w, wanted[i].h), wanted[i]), fresh[i]) << i;
        }
        EXPECT_EQ(reader.from_disk() + reader.rasterised(), 3);  // all three were held already
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST(Drawing, TheDiskCacheLetsItsOldestFilesGoOnceItOutgrowsItsRoom) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-trim-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    auto now = fs::file_time_type::clock::now();
    auto file = [&](int i) { return dir / (std::to_string(i) + ".qoi"); };
    for (int i = 0; i < 6; ++i) {  // 1000 bytes each, file 0 the oldest
        fs::path f = file(i);
        std::ofstream(f) << std::string(1000, 'x');
        fs::last_write_time(f, now - std::chrono::hours(6 - i));
    }
    EXPECT_EQ(sr::sdl::PictureCache::trim_folder(dir.string(), 6000, 3000), 0u);  // within its room
    EXPECT_EQ(sr::sdl::PictureCache::trim_folder(dir.string(), 5000, 3500), 3u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fs::exists(file(i)), i >= 3) << i;
    EXPECT_EQ(sr::sdl::PictureCache::trim_folder((dir / "absent").string(), 1, 0), 0u);
    fs::remove_all(dir);
}

TEST(Drawing, PicturesNotYetWrittenToTheDiskCacheAreDroppedAtTheEndNotWrittenThen) {
    // A quit never waits for the idle work of filling the disk cache.
    CacheRig rig("sixrooms-drop", 64, 64);
    auto& [dir, surface, r, log] = rig;
    {
        sr::sdl::PictureCache cache(r, log, dir);
        for (int w : {100, 200, 300}) ASSERT_NE(cache.get(card() + "/art/half.svg", w, w / 2), nullptr);
        EXPECT_TRUE(cache.pending_writes());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(Drawing, IdlePicturesAreMadeOnAWorkerAndJoinTheCacheWhenDone) {
    CacheRig rig("sixrooms-worker", 64, 64);
    auto& [dir, surface, r, log] = rig;
    std::string file = card() + "/art/half.svg";
    std::atomic<int> wakes{0};
    auto size_of = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    auto finish = [&](sr::sdl::PictureCache& cache, int wakes_before, bool* sharpened) {
        for (int i = 0; i < 2000 && wakes == wakes_before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(wakes, wakes_before + 1);  // the worker woke the loop once
        EXPECT_TRUE(cache.finish_job(sharpened));
        EXPECT_FALSE(cache.working());
    };
    {
        sr::sdl::PictureCache cache(r, log, dir);
        cache.set_wake([&] { ++wakes; });
        // A picture of another view, readied in idle time.
        EXPECT_TRUE(cache.start_ready(file, 300, 150));
        EXPECT_TRUE(cache.working());
        EXPECT_FALSE(cache.start_ready(file, 200, 100));  // one at a time
        finish(cache, 0, nullptr);
        EXPECT_TRUE(cache.has(file, 300, 150));
        EXPECT_EQ(cache.rasterised(), 1);
        EXPECT_TRUE(cache.pending_writes());  // and it goes to the disk cache like any other
        EXPECT_FALSE(cache.start_ready(file, 300, 150));  // held: nothing to do
        // A half-size first picture, sharpened.
        cache.set_draft(true);
        EXPECT_EQ(size_of(cache.get(file, 200, 100)), (std::pair{100, 50}));
        cache.set_draft(false);
        EXPECT_TRUE(cache.start_sharpen());
        bool sharpened = false;
        finish(cache, 1, &sharpened);
        EXPECT_TRUE(sharpened);
        EXPECT_EQ(size_of(cache.get(file, 200, 100)), (std::pair{200, 100}));
        EXPECT_FALSE(cache.start_sharpen());
        // A cache that goes while its worker is busy leaves it to finish alone.
        EXPECT_TRUE(cache.start_ready(file, 400, 200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(wakes, 2);  // an abandoned worker wakes nobody
    EXPECT_TRUE(log.errors().empty());
}

TEST(Drawing, AColdFirstPictureIsAHalfSizeDraftUntilItIsSharpened) {
    CacheRig rig("sixrooms-draft", 64, 64);
    auto& [dir, surface, r, log] = rig;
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

namespace {

// A software renderer over a surface of w x h, and its pixels as 0xRRGGBB.
struct Surface {
    SDL_Surface* s;
    SDL_Renderer* r;
    Surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)), r(SDL_CreateSoftwareRenderer(s)) {}
    ~Surface() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    uint32_t at(int x, int y) const {
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &cr, &cg, &cb, &ca);
        return (uint32_t(cr) << 16) | (uint32_t(cg) << 8) | cb;
    }
};

constexpr uint32_t kStrip = 0x3a2218, kOutline = 0x00ff78;

}  // namespace

TEST(Drawing, OnTheDesktopTheBannerTakesABandAndTheGameScreenIsWhatLiesBelowIt) {
    // A 1920 x 1170 window: the 90 px strip above a whole 1920 x 1080 picture.
    Surface out(1920, 1170);
    sr::headless::Kit kit;
    sr::sdl::HouseBanner banner(kit.log, sr::Language::English, sr::sdl::BannerPlacement::Band);
    sr::sdl::SdlDevice device(out.r, kit.log, &banner);
    sr::ScriptRegistry registry = sr::game_registry();
    sr::World world(sr::Services{kit.audio, kit.store, device, banner, kit.log}, registry, sr::Assets{card()});
    EXPECT_EQ(device.screen_height(), 1170);  // no strip yet: the whole window
    banner.show_top("unit");
    EXPECT_EQ(device.screen_height(), 1080);
    ASSERT_TRUE(world.load_scene("Screen"));
    world.step(1.0 / 60);
    sr::Rect vp = world.main_camera()->viewport();
    EXPECT_FLOAT_EQ(vp.w, 1);  // the screen fit sees 16:9: no bars at all
    EXPECT_FLOAT_EQ(vp.h, 1);
    {
        sr::sdl::Renderer drawer(out.r, world.assets(), kit.log);
        sr::sdl::DrawOptions o{false, &banner, 1};
        EXPECT_EQ(drawer.banner_height(o), 90);
        EXPECT_EQ(drawer.band_height(o), 90);
        drawer.draw(world, o);
    }
    for (int x : {0, 960, 1919}) {
        EXPECT_EQ(out.at(x, 40), kStrip);
        EXPECT_EQ(out.at(x, 91), kRed);    // the picture's top row, uncovered
        EXPECT_EQ(out.at(x, 1169), kRed);  // and its bottom row
    }
    // The card at reference (150, 150) lies 90 rows lower in the window.
    EXPECT_EQ(out.at(150, 150 + 90), kBlue);
    EXPECT_EQ(out.at(250, 150 + 90), kWhite);
}

TEST(Drawing, AWindowOfAnotherShapeGivesTheBandsDifferenceToTheBars) {
    // 1920 x 1080 with the strip: 990 rows left, so bars left and right.
    Surface out(1920, 1080);
    sr::headless::Kit kit;
    sr::sdl::HouseBanner banner(kit.log, sr::Language::English, sr::sdl::BannerPlacement::Band);
    sr::sdl::SdlDevice device(out.r, kit.log, &banner);
    sr::ScriptRegistry registry = sr::game_registry();
    sr::World world(sr::Services{kit.audio, kit.store, device, banner, kit.log}, registry, sr::Assets{card()});
    banner.show_top("unit");
    ASSERT_TRUE(world.load_scene("Screen"));
    world.step(1.0 / 60);
    {
        sr::sdl::Renderer drawer(out.r, world.assets(), kit.log);
        drawer.draw(world, sr::sdl::DrawOptions{false, &banner, 1});
    }
    int picture_w = 990 * 16 / 9, bar = (1920 - picture_w) / 2;  // 1760 wide, 80 each side
    EXPECT_EQ(out.at(bar - 2, 500), kBlack);
    EXPECT_EQ(out.at(bar + 2, 91), kRed);
    EXPECT_EQ(out.at(1920 - bar - 3, 1079), kRed);
    EXPECT_EQ(out.at(1920 - bar + 1, 500), kBlack);
    EXPECT_EQ(out.at(960, 40), kStrip);
}

TEST(Drawing, OnAScreenWiderThan16By9TheStripStandsInTheLeftBarAndThePictureKeepsTheFullHeight) {
    // A 780 x 360 phone at three pixels each: the top band would leave a
    // 1632 x 918 picture; beside it, the picture is 1920 x 1080.
    Surface out(2340, 1080);
    sr::headless::Kit kit;
    sr::sdl::HouseBanner banner(kit.log, sr::Language::Japanese, sr::sdl::BannerPlacement::Band);
    sr::sdl::SdlDevice device(out.r, kit.log, &banner);
    sr::ScriptRegistry registry = sr::game_registry();
    sr::World world(sr::Services{kit.audio, kit.store, device, banner, kit.log}, registry, sr::Assets{card()});
    banner.show_top("unit");
    EXPECT_EQ(device.screen_height(), 1080);
    ASSERT_TRUE(world.load_scene("Screen"));
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(world.main_camera()->viewport().h, 1);
    sr::sdl::StripRect strip;
    {
        sr::sdl::Renderer drawer(out.r, world.assets(), kit.log);
        sr::sdl::DrawOptions o{false, &banner, 3};
        EXPECT_EQ(drawer.band_height(o), 0);
        strip = drawer.banner_strip(o);
        drawer.draw(world, o);
    }
    EXPECT_EQ(strip.x, 0);
    EXPECT_EQ(strip.y, 0);
    EXPECT_EQ(strip.w, 210);  // the whole left bar's width
    EXPECT_GT(strip.h, 100);
    EXPECT_LT(strip.h, 540);
    EXPECT_EQ(out.at(2, 2), kStrip);
    EXPECT_EQ(out.at(2, 1000), kBlack);  // the bar below the card
    EXPECT_EQ(out.at(2337, 540), kBlack);
    for (int y : {0, 540, 1079}) {
        EXPECT_EQ(out.at(212, y), kRed);  // the picture from the top row to the bottom
        EXPECT_EQ(out.at(2127, y), kRed);
    }
    // The words are drawn in the card, not only its colour.
    int ink = 0;
    for (int y = 0; y < strip.h; ++y)
        for (int x = 0; x < strip.w - 4; ++x) ink += out.at(x, y) != kStrip;
    EXPECT_GT(ink, 500);
    // Exactly 16:9 or narrower keeps the band on top.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        EXPECT_FALSE(banner.beside(w, h));
        EXPECT_GT(banner.band_height(w, h, 1), 0);
    }
}

TEST(Drawing, TheBannersWordsFollowTheLanguage) {
    sr::headless::CollectingLog log;
    sr::sdl::HouseBanner en(log, sr::Language::English), ja(log, sr::Language::Japanese);
    EXPECT_STREQ(en.tagline(), "six rooms to escape");
    EXPECT_STREQ(en.ad_label(), "Ad");
    EXPECT_STREQ(ja.tagline(), "六つの部屋から脱出しよう");
    EXPECT_STREQ(ja.ad_label(), "広告");
    // The font draws every Japanese glyph of the strip (no empty boxes:
    // the tagline's ink covers about as much as the English one's).
    Card c(1920, 1080);
    auto ink = [&](sr::sdl::HouseBanner& b) {
        Surface out(1920, 1080);
        b.show_top("unit");
        sr::sdl::Renderer drawer(out.r, c.tw.world.assets(), c.tw.world.log());
        drawer.draw(c.tw.world, sr::sdl::DrawOptions{false, &b, 1});
        int n = 0;
        for (int y = 10; y < 80; ++y)
            for (int x = 960; x < 1900; ++x) n += out.at(x, y) != kStrip;
        return n;
    };
    int en_ink = ink(en), ja_ink = ink(ja);
    EXPECT_GT(en_ink, 500);
    EXPECT_GT(ja_ink, en_ink / 2);
}

TEST(Drawing, TheHotspotOverlayStaysInsideTheViewAndMovesACutLabelInside) {
    Card c(2048, 1536);  // bars of 192 rows above and below
    c.tw.spot("edge", {8.5f, 4.8f}, {2, 2});  // over the view's top right corner
    c.tw.frames(1);
    Surface out(2048, 1536);
    {
        sr::sdl::Renderer drawer(out.r, c.tw.world.assets(), c.tw.world.log());
        drawer.draw(c.tw.world, sr::sdl::DrawOptions{true, nullptr, 1});
    }
    int in_bars = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 2048; ++x) in_bars += out.at(x, y) != kBlack || out.at(x, 1535 - y) != kBlack;
    EXPECT_EQ(in_bars, 0);
    // The outline's left edge is on screen, its top is not: the label's dark
    // backing starts at the view's top row.
    int left = static_cast<int>(c.tw.world.view_map().from_world({7.5f, 0}).x);
    uint32_t backing = out.at(left + 1, 194);
    EXPECT_NE(backing, kRed);
    EXPECT_LT(backing >> 16, 0x70u) << std::hex << backing;
    EXPECT_EQ(out.at(1900, 500), kRed);
}

// A frame that asks for labels in more sizes than fonts are kept (a room's
// texts and the banner card trying sizes) keeps the labels it already holds:
// their textures outlive the fonts that made them.
TEST(Drawing, LabelsInManySizesStayDrawableWhenFontsAreClosed) {
    Surface out(400, 200);
    sr::headless::CollectingLog log;
    sr::sdl::TextCache texts(out.r, SIXROOMS_ASSET_DIR "/fonts", log);
    sr::sdl::TextCache::Rendered first = texts.get("sixrooms", 30, true, 0, sr::Align::Left);
    ASSERT_NE(first.texture, nullptr);
    for (int px = 10; px < 80; ++px) ASSERT_NE(texts.get("A", px, px % 2 == 0, 0, sr::Align::Left).texture, nullptr);
    int w = 0, h = 0;
    EXPECT_EQ(SDL_QueryTexture(first.texture, nullptr, nullptr, &w, &h), 0) << SDL_GetError();
    EXPECT_EQ(w, first.w);
    EXPECT_EQ(texts.get("sixrooms", 30, true, 0, sr::Align::Left).texture, first.texture);
    EXPECT_LE(texts.fonts(), 24u);
    EXPECT_TRUE(log.errors().empty());
}
