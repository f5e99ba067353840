// The disk cache's picture format reads back exactly what was written.
#include "platform/sdl/qoi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

// Saves pictures to a temporary folder, loads them again and checks both the pixels and the
// refusals. One test compares a mixed picture row by row after a round trip, then cuts the file in
// half. The other grows valid files beyond the limit worked out from their own data, and tries
// paths that are not regular files. A refused load must return null.
TEST(PictureFile, ReadsBackEveryPixelExactlyAndRefusesACutFile) {
    const int w = 301, h = 97;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    std::mt19937 rng(5);
    // Flat runs, soft gradients, hard noise and changing alpha: every kind of step.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (x < 80) {
                p[0] = 200, p[1] = 120, p[2] = 40, p[3] = 255;
            } else if (x < 160) {
                // The casts wrap at 256, so the gradients also jump: at y = 86, y * 3 is 258 and
                // is stored as 2.
                p[0] = static_cast<Uint8>(x + y), p[1] = static_cast<Uint8>(x * 2), p[2] = static_cast<Uint8>(y * 3),
                p[3] = 255;
            } else if (x < 240) {
                for (int c = 0; c < 4; ++c) p[c] = static_cast<Uint8>(rng());
            } else {
                // The colour stays while alpha climbs by 4 a pixel, passing from 252 to 0 at x =
                // 256.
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
    // Compared row by row over w * 4 bytes, as each surface has its own pitch and may pad its
    // rows.
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                              static_cast<Uint8*>(back->pixels) + y * back->pitch, w * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(back);

    // Half the file keeps a good header but lacks pixel data, so the loader has to notice the
    // early end.
    fs::resize_file(file, fs::file_size(file) / 2);
    EXPECT_EQ(sr::sdl::load_qoi(file), nullptr);
    EXPECT_EQ(sr::sdl::load_qoi((dir / "absent.qoi").string()), nullptr);
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}

TEST(PictureFile, AFileLargerThanItsHeadersPictureOrNotAFileIsRefusedUnread) {
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-qoi-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    for (int h : {20, 300}) {  // one stream, and bands of rows
        SCOPED_TRACE(h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, h, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0xff336699);
        std::string file = (dir / "p.qoi").string();
        ASSERT_TRUE(sr::sdl::save_qoi(s, file));
        SDL_FreeSurface(s);
        std::vector<unsigned char> data;
        int w = 0, got_h = 0;
        ASSERT_TRUE(sr::sdl::read_qoi(file, data, &w, &got_h));
        // Grown past what 40 x h pixels can ever take: a sparse gigabyte.
        size_t most = sr::sdl::qoi_most_bytes(data.data(), data.size());
        // The limit must never fall below the size of a real file, or good pictures would be
        // refused.
        EXPECT_GE(most, data.size());
        // One byte over the limit is the smallest excess that must be refused.
        fs::resize_file(file, most + 1);
        EXPECT_FALSE(sr::sdl::read_qoi(file, data, &w, &got_h));
        // The vector still held the bytes of the good read, so a refusal has to empty it.
        EXPECT_TRUE(data.empty());
        fs::resize_file(file, 1u << 30);
        EXPECT_EQ(sr::sdl::load_qoi(file), nullptr);
    }
    std::string fifo = (dir / "fifo.qoi").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so a loader that did so
    // would hang the test here.
    EXPECT_EQ(sr::sdl::load_qoi(fifo), nullptr);  // at once, not waiting for a writer
    EXPECT_EQ(sr::sdl::load_qoi(dir.string()), nullptr);
    fs::remove_all(dir);
}
