// The game itself, started as a player starts it, where a player's machine
// gets in its way: two copies on one data folder would each write their own
// unlocks over the other's, so the second says so in its window and ends;
// with no home at all the game plays on and its log goes elsewhere.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/persist.h"
#include "platform/sdl/player.h"
#include "tool/tool_process.h"

namespace fs = std::filesystem;

namespace {

std::string game_path() {
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "sixrooms").string();
}

// The game with HOME at `home` (none when empty), headless; its pid.
pid_t start_game(const std::string& home, const std::vector<std::string>& args, const std::string& out,
                 const std::string& runtime = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        if (home.empty()) unsetenv("HOME");
        else setenv("HOME", home.c_str(), 1);
        if (!runtime.empty()) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1), dup2(fd, 2);
        std::vector<char*> argv{const_cast<char*>("sixrooms")};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(game_path().c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(OneCopy, ASecondStartOnTheSameDataFolderSaysSoAndEndsLeavingTheFirstsProgressAlone) {
    if (!fs::exists(game_path())) GTEST_SKIP() << "the game is not built beside the tests";
    sr::test::ScratchFolder home;
    const std::string data = home.path() + "/.local/share/sixrooms/sixrooms";
    fs::create_directories(data);
    {
        sr::headless::CollectingLog log;
        sr::sdl::FileStore earlier(data, log);
        earlier.set("main2", 1);
        ASSERT_TRUE(earlier.save());
    }
    const std::string progress = slurp(data + "/progress.txt");

    pid_t first = start_game(home.path(), {"--trace", "--bench-idle", "60"}, home.path() + "/first.out");
    // Until the first copy plays (it took the folder before its first scene).
    bool playing = false;
    for (int i = 0; i < 400 && !playing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        playing = slurp(home.path() + "/first.out").find("scene: Title") != std::string::npos;
    }
    ASSERT_TRUE(playing) << slurp(home.path() + "/first.out");
    EXPECT_EQ(sr::sdl::lock_data_folder(data), sr::sdl::FolderLock::elsewhere);

    pid_t second = start_game(home.path(), {"--trace", "--bench-idle", "0.5"}, home.path() + "/second.out");
    EXPECT_EQ(wait_for(second), sr::sdl::kAlreadyRunning);
    std::string said = slurp(home.path() + "/second.out");
    EXPECT_NE(said.find("already running: Six Rooms is already running."), std::string::npos) << said;  // its window
    EXPECT_NE(said.find("another copy uses " + data), std::string::npos) << said;
    EXPECT_EQ(kill(first, 0), 0) << "the first copy goes on";
    EXPECT_EQ(slurp(data + "/progress.txt"), progress);
    EXPECT_FALSE(fs::exists(data + "/sixrooms.previous.log"));  // the first's log was not moved aside

    kill(first, SIGTERM);  // a window close
    EXPECT_EQ(wait_for(first), 0);
    // Once it has ended, a new start plays.
    pid_t third = start_game(home.path(), {"--bench-idle", "0.3"}, home.path() + "/third.out");
    EXPECT_EQ(wait_for(third), 0) << slurp(home.path() + "/third.out");
}

TEST(ProgressTrouble, WithNoHomeTheGamePlaysAndItsLogGoesToTheRuntimeFolderNamingWhy) {
    if (!fs::exists(game_path())) GTEST_SKIP() << "the game is not built beside the tests";
    sr::test::ScratchFolder runtime;
    fs::permissions(runtime.path(), fs::perms::owner_all);
    pid_t game = start_game("", {"--trace", "--bench-idle", "0.5"}, runtime.path() + "/out", runtime.path());
    EXPECT_EQ(wait_for(game), 0);
    EXPECT_NE(slurp(runtime.path() + "/out").find("scene: Title"), std::string::npos);
    std::string log = slurp(runtime.path() + "/sixrooms.log");
    EXPECT_NE(log.find("the data folder is no home folder (HOME is not set)"), std::string::npos) << log;
    EXPECT_NE(log.find("error: no data folder for progress"), std::string::npos) << log;
}
