// The picture cache never takes the room progress needs: it writes nothing
// while a progress save is due, nor into the last of a small disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/pictures.h"
#include "support/test_world.h"

namespace fs = std::filesystem;
using sr::sdl::PictureCache;

namespace {

std::string half() { return sr::test::fixtures() + "/sdl/assets/art/half.svg"; }

size_t cached_files(const std::string& dir) {
    size_t n = 0;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) n += e.path().extension() == ".qoi";
    return n;
}

struct Rig {
    std::string dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    sr::headless::CollectingLog log;
    explicit Rig(std::string folder = {}) : dir(std::move(folder)) {
        if (dir.empty()) {
            std::string tmpl = (fs::temp_directory_path() / "sixrooms-room-XXXXXX").string();
            dir = mkdtemp(tmpl.data());
        }
    }
    ~Rig() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    }
    // Makes one picture and lets the cache write what it wants to.
    void draw(PictureCache& cache, int w) {
        ASSERT_NE(cache.get(half(), w, w / 2), nullptr);
        while (cache.flush_one()) {
        }
    }
};

}  // namespace

TEST(PictureRoom, NothingIsWrittenWhileAProgressSaveIsDue) {
    Rig rig;
    auto due = std::make_shared<std::atomic<bool>>(true);
    PictureCache cache(rig.r, rig.log, rig.dir);
    cache.set_hold(due);
    rig.draw(cache, 300);
    EXPECT_EQ(cached_files(rig.dir), 0u);
    EXPECT_FALSE(cache.pending_writes());  // dropped, not kept to spin on
    EXPECT_FALSE(cache.start_warm(half(), 200, 100));
    due->store(false);  // the save went through
    rig.draw(cache, 240);
    EXPECT_EQ(cached_files(rig.dir), 1u);
}

TEST(PictureRoom, ASmallDiskKeepsItsLastTenthForProgress) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-small-XXXXXX").string();
    std::string mnt = mkdtemp(tmpl.data());
    ASSERT_EQ(::mount("sixrooms-test", mnt.c_str(), "tmpfs", 0, "size=4m"), 0);
    {
        Rig rig(mnt + "/cache");
        fs::create_directories(rig.dir);
        // Leave a little less free than a tenth of the disk.
        {
            int fd = ::open((mnt + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE(fd, 0);
            std::string block(64 * 1024, 'x');
            while (fs::space(mnt).available > (4u << 20) / 10 - 64 * 1024 && ::write(fd, block.data(), block.size()) > 0) {
            }
            ::close(fd);
        }
        auto due = std::make_shared<std::atomic<bool>>(false);
        PictureCache cache(rig.r, rig.log, rig.dir);
        cache.set_hold(due);
        rig.draw(cache, 64);
        EXPECT_EQ(cached_files(rig.dir), 0u);
        // The progress file still fits in what the cache left.
        sr::headless::CollectingLog log;
        sr::sdl::FileStore store(mnt + "/data", log);
        store.set("main2", 1);
        EXPECT_TRUE(store.save());
        fs::remove(mnt + "/filler");
        rig.draw(cache, 80);
        EXPECT_EQ(cached_files(rig.dir), 1u);
    }
    ::umount2(mnt.c_str(), MNT_DETACH);
    fs::remove(mnt);
}
