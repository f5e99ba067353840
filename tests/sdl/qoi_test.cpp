// The disk cache's picture format reads back exactly what was written.
#include "platform/sdl/qoi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

TEST(PictureFile, ReadsBackEveryPixelExactlyAndRefusesACutFile) {
    const int w = 301, h = 97;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    std::mt19937 rng(5);
    // Flat runs, soft gradients, hard noise and changing alpha: every kind of step.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by pitch, which may be larger than w * 4.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (x < 80) {
                p[0] = 200, p[1] = 120, p[2] = 40, p[3] = 255;
            } else if (x < 160) {
                // The casts wrap, so the gradient also has jumps: at x = 130 green is 260 - 256 =
                // 4.
                p[0] = static_cast<Uint8>(x + y), p[1] = static_cast<Uint8>(x * 2), p[2] = static_cast<Uint8>(y * 3),
                p[3] = 255;
            } else if (x < 240) {
                // Alpha is noise here too, not just the colours.
                for (int c = 0; c < 4; ++c) p[c] = static_cast<Uint8>(rng());
            } else {
                // Colour stands still while alpha climbs by 4 a pixel: 192 at x = 240, wrapping to
                // 0 at x = 256.
                p[0] = p[1] = p[2] = 10, p[3] = static_cast<Uint8>(x * 4);
            }
        }
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-qoi-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    std::string file = (dir / "p.qoi").string();
    ASSERT_TRUE(sr::sdl::save_qoi(s, file));
    SDL_Surface* back = sr::sdl::load_qoi(file);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->w, w);
    ASSERT_EQ(back->h, h);
    // Compared row by row over w * 4 bytes, since the two surfaces may differ in pitch and padding
    // bytes carry no picture.
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                              static_cast<Uint8*>(back->pixels) + y * back->pitch, w * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(back);

    // Half the file keeps its beginning but runs out of pixel data. The loader has to answer null,
    // as for an absent file, not hand back a partly filled picture.
    fs::resize_file(file, fs::file_size(file) / 2);
    EXPECT_EQ(sr::sdl::load_qoi(file), nullptr);
    EXPECT_EQ(sr::sdl::load_qoi((dir / "absent.qoi").string()), nullptr);
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}
