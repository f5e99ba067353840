// Pulling the plug mid-save: a child process saves in a loop and is killed
// with SIGKILL at random moments, 200 times. After every kill the file reads
// back whole, with every key at its old or its new value and none lost.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 6;

std::string key(int i) { return "count_" + std::to_string(i); }

// Runs in the child: every save writes all counters as n, then tells the
// parent n was made durable.
[[noreturn]] void save_forever(const std::string& folder, int start, int ack_fd) {
    alarm(20);  // never outlive a parent that died
    sr::headless::CollectingLog log;
    sr::sdl::FileStore store(folder, log);
    store.set("main2", 1);
    int ready = start - 1;  // what is already durable: tells the parent the store is open
    if (write(ack_fd, &ready, sizeof ready) != sizeof ready) _exit(3);
    for (int n = start;; ++n) {
        for (int i = 0; i < kKeys; ++i) store.set(key(i), n);
        if (store.save()) {
            if (write(ack_fd, &n, sizeof n) != sizeof n) _exit(3);
        }
    }
}

}  // namespace

TEST(FileStore, AKillAtAnyMomentOfASaveLosesNoKey) {
    std::string tmpl = (fs::temp_directory_path() / "sixrooms-crash-XXXXXX").string();
    std::string dir = mkdtemp(tmpl.data());
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> delay_us(0, 6000);

    int value = 0;  // what every counter holds now (0: nothing saved yet)
    // 200 kills, and more on a slow machine until enough saves finished to show much.
    for (int round = 0; round < 200 || (value <= 20 && round < 2000); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            save_forever(dir, value + 1, fds[1]);
        }
        close(fds[1]);
        int ready = 0;
        ASSERT_EQ(read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));  // kill only once saving starts
        usleep(static_cast<useconds_t>(delay_us(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own: " << status;

        int acked = value, n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) acked = n;
        close(fds[0]);

        sr::headless::CollectingLog log;
        sr::sdl::FileStore store(dir, log);
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        int got = store.get(key(0));
        // A save the child saw finish is kept; at most the one in flight is added.
        EXPECT_GE(got, acked);
        EXPECT_LE(got, acked + 1);
        for (int i = 1; i < kKeys; ++i) EXPECT_EQ(store.get(key(i)), got) << key(i);
        if (got > 0) {
            EXPECT_EQ(store.get("main2"), 1);
        }
        EXPECT_FALSE(fs::exists(fs::path(dir) / "progress.damaged"));
        if (::testing::Test::HasFailure()) break;
        value = got;
    }
    EXPECT_GT(value, 20) << "too few saves finished to show much";
    RecordProperty("saves", value);
    fs::remove_all(dir);
}
