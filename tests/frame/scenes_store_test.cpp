// Progress through the real progress file: what one run writes or erases is
// what the next run of the program finds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/scenes/exit.h"
#include "platform/sdl/file_store.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty progress folder that outlives a single Program, so two Programs built
// one after the other on folder_ act as two runs of the game.
class ProgressFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the fixture's address keep test processes running side by side apart.
        // An address can come up again, so a folder left by a killed run is removed first.
        folder_ = fs::temp_directory_path() / ("sixrooms-" + std::string(info->name()) + "-" +
                                               std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One run of the program over the progress folder, on `scene`.
    struct Program {
        // Members are built in this order and destroyed in reverse, and the order matters: store
        // takes kit.log, and world takes kit, store and registry.
        headless::Kit kit;
        sdl::FileStore store;
        ScriptRegistry registry = game_registry();
        World world;
        Program(const fs::path& folder, const std::string& scene)
            : store(folder.string(), kit.log),
              world(Services{kit.audio, store, kit.device, kit.banner, kit.log}, registry,
                    Assets{test::fixtures() + "/frame_b"}) {
            EXPECT_TRUE(world.load_scene(scene));
            step(1);
        }
        void step(int frames) {
            for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
        }
        void press(const std::string& name) {
            Vec2 at;
            ASSERT_TRUE(world.press_point(*world.find(name), at));
            world.press(at);
            step(1);
        }
        // Works only while the room selection scene is loaded, since the result of find is
        // dereferenced unchecked.
        bool open(int room) { return world.find("start_main" + std::to_string(room))->shown(); }
    };

    fs::path folder_;
};

TEST_F(ProgressFile, UnlockWrittenByTheExitIsThereAfterARestart) {
    {
        Program run(folder_, "Room2");
        // No frame is stepped after this call, so the unlock has to reach the file inside it.
        exit_to_select(run.world, "main6");
        // The program is killed at once: the save already happened.
    }
    Program next(folder_, "RoomSelect");
    EXPECT_TRUE(next.open(6));
    EXPECT_FALSE(next.open(3));
    EXPECT_TRUE(next.kit.log.errors().empty());
}

TEST_F(ProgressFile, EraseLeavesOnlyRoomOneOpenAfterARestart) {
    {
        Program run(folder_, "Room1");
        exit_to_select(run.world, "main2");
        // 300 frames at 1/60 s are five seconds, time for the selection scene to replace Room1
        // before its buttons are looked up.
        run.step(300);
        // Without this check the test could pass with nothing to erase.
        ASSERT_TRUE(run.open(2));
        run.press("erase");
    }
    Program next(folder_, "RoomSelect");
    for (int room = 2; room <= 6; ++room) EXPECT_FALSE(next.open(room)) << room;
    EXPECT_TRUE(next.open(1));
}

}  // namespace
}  // namespace sr::frame
