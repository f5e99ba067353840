// The progress file against a hard world: the process killed (SIGKILL) at
// random moments of saves and erasures, and every open, write, fsync and
// rename of a save, a load and an erasure failing in turn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"
#include "robust/io_faults.h"

namespace fs = std::filesystem;
using sr::test::io::Call;

namespace {

const char* const kKeys[] = {"main2", "main3", "main4", "main5", "main6", "round"};

struct Folder {
    std::string path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-robust-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::map<std::string, int> read_back(const std::string& folder, sr::headless::CollectingLog* log_out = nullptr) {
    sr::headless::CollectingLog log;
    sr::sdl::FileStore store(folder, log);
    std::map<std::string, int> v;
    for (const char* k : kKeys)
        if (int x = store.get(k)) v[k] = x;
    if (log_out) *log_out = log;
    return v;
}

std::map<std::string, int> all_at(int n) {
    std::map<std::string, int> v;
    if (n != 0)
        for (const char* k : kKeys) v[k] = n;
    return v;
}

int kills_wanted() {
    const char* s = std::getenv("SIXROOMS_KILLS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 100;
}

// What the saving child tells the parent, in memory both can see.
struct Shared {
    std::atomic<int> ready{0};
    std::atomic<int> done{0};      // the last round whose save or erase returned
    std::atomic<int> erased{0};    // that round was an erasure
};

}  // namespace

// Round n sets every key to n and saves; one round in seven erases instead.
// After a kill the file holds the last finished round or the one in flight,
// whole: every key at its old or its new value, never a mix, never damage.
TEST(CrashSafeSaves, SavesAndErasuresKilledAtRandomMomentsLeaveTheOldOrTheNewProgress) {
    Folder dir;
    auto* shared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    new (shared) Shared;

    // Kill moments spread over a few saves' time on this machine.
    auto t = std::chrono::steady_clock::now();
    {
        sr::headless::CollectingLog log;
        sr::sdl::FileStore store(dir.path, log);
        for (int i = 0; i < 10; ++i) store.save();
        store.delete_all();
    }
    double save_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t).count() / 10;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delay(0, static_cast<int>(save_us * 4) + 50);

    int round = 0;
    std::map<std::string, int> before;  // what the file held when the child started
    const int kills = kills_wanted();
    // On a slow or busy machine fewer saves finish between kills: go on until enough did.
    for (int k = 0; k < kills || (round <= kills / 2 && k < kills * 10); ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1) + " of " + std::to_string(kills));
        shared->ready = 0;
        shared->done = round;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(30);  // never outlive a parent that died
            sr::headless::CollectingLog log;
            sr::sdl::FileStore store(dir.path, log);
            shared->ready = 1;
            for (int n = round + 1;; ++n) {
                if (n % 7 == 0) {
                    store.delete_all();
                    shared->erased = 1;
                } else {
                    for (const char* key : kKeys) store.set(key, n);
                    store.save();
                    shared->erased = 0;
                }
                shared->done = n;
            }
        }
        while (!shared->ready) std::this_thread::yield();
        usleep(static_cast<useconds_t>(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;

        int done = shared->done;
        bool done_erased = done > round && shared->erased;
        int next = done + 1;
        std::map<std::string, int> finished = done == round ? before : (done_erased ? all_at(0) : all_at(done));
        std::map<std::string, int> in_flight = next % 7 == 0 ? all_at(0) : all_at(next);

        sr::headless::CollectingLog log;
        std::map<std::string, int> got = read_back(dir.path, &log);
        EXPECT_TRUE(got == finished || got == in_flight)
            << "round " << done << " had finished; the file holds main2=" << (got.count("main2") ? got["main2"] : 0)
            << " round=" << (got.count("round") ? got["round"] : 0);
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        if (::testing::Test::HasFailure()) break;
        before = got;
        round = got == in_flight ? next : done;
    }
    RecordProperty("rounds", round);
    EXPECT_GT(round, kills / 2) << "too few saves finished between kills to show much";
    munmap(shared, sizeof(Shared));
}

namespace {

// A folder holding good progress (main2, main3) saved twice, so the backup
// is good too.
void previous_progress(const std::string& folder) {
    sr::headless::CollectingLog log;
    sr::sdl::FileStore store(folder, log);
    store.set("main2", 1);
    store.set("main3", 1);
    ASSERT_TRUE(store.save());
    ASSERT_TRUE(store.save());
}

const std::map<std::string, int> kOld = {{"main2", 1}, {"main3", 1}};
const std::map<std::string, int> kNew = {{"main2", 1}, {"main3", 1}, {"main6", 1}};

constexpr Call kCalls[] = {Call::Open, Call::Write, Call::Fsync, Call::Rename};

}  // namespace

// The n-th call of each kind fails in a save, for every n the save makes:
// the save may fail, but the file keeps the previous progress or the new,
// and says which truthfully; the next save, with the disk well again, works.
TEST(FailingSaves, EveryOpenWriteFsyncAndRenameOfASaveFailingInTurnKeepsThePreviousProgress) {
    for (Call call : kCalls) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(sr::test::io::name(call)) + " call " + std::to_string(n) + " fails");
            Folder dir;
            previous_progress(dir.path);
            sr::headless::CollectingLog log;
            sr::sdl::FileStore store(dir.path, log);
            store.set("main6", 1);
            bool saved, fired;
            {
                sr::test::io::Fault fault(call, n);
                saved = store.save();
                fired = sr::test::io::fired();
            }
            if (!fired) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(read_back(dir.path), kNew);
                EXPECT_GT(n, 1) << "a save makes no " << sr::test::io::name(call) << " call";
                break;
            }
            auto got = read_back(dir.path);
            if (saved) {
                EXPECT_EQ(got, kNew) << "the save said it worked";
            } else {
                EXPECT_TRUE(got == kOld || got == kNew);
                EXPECT_FALSE(log.errors().empty()) << "a failed save says nothing";
            }
            EXPECT_TRUE(store.save());
            EXPECT_EQ(read_back(dir.path), kNew);
        }
    }
}

// The n-th call of each kind fails while the game starts and reads its
// progress: the game goes on, and the progress it then saves still holds
// every room unlocked before.
TEST(FailingSaves, EveryCallOfALoadFailingInTurnLosesNoSavedProgress) {
    for (Call call : kCalls) {
        for (int n = 1; n < 50; ++n) {
            SCOPED_TRACE(std::string(sr::test::io::name(call)) + " call " + std::to_string(n) + " fails while loading");
            Folder dir;
            previous_progress(dir.path);
            sr::headless::CollectingLog log;
            std::unique_ptr<sr::sdl::FileStore> store;
            bool fired;
            {
                sr::test::io::Fault fault(call, n);
                store = std::make_unique<sr::sdl::FileStore>(dir.path, log);
                fired = sr::test::io::fired();
            }
            if (!fired) break;
            store->set("main6", 1);
            store->save();
            auto got = read_back(dir.path);
            EXPECT_EQ(got.count("main2"), 1u) << "main2 lost";
            EXPECT_EQ(got.count("main3"), 1u) << "main3 lost";
        }
    }
}

// Erasing with the disk failing: no crash, and the file holds either all the
// old progress or none, never part of it.
TEST(FailingSaves, EveryCallOfAnErasureFailingInTurnLeavesAllOrNothing) {
    for (Call call : kCalls) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(sr::test::io::name(call)) + " call " + std::to_string(n) + " fails while erasing");
            Folder dir;
            previous_progress(dir.path);
            sr::headless::CollectingLog log;
            sr::sdl::FileStore store(dir.path, log);
            bool fired;
            {
                sr::test::io::Fault fault(call, n);
                store.delete_all();
                fired = sr::test::io::fired();
            }
            auto got = read_back(dir.path);
            EXPECT_TRUE(got == kOld || got.empty());
            if (!fired) {
                EXPECT_TRUE(got.empty());
                break;
            }
        }
    }
}
