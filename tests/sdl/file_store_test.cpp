// The progress file: round trips, damage, failed saves.
#include "platform/sdl/file_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/headless/headless.h"

namespace fs = std::filesystem;
using sr::sdl::FileStore;

namespace {

// Every test gets a new folder of its own. Tests declare it before the stores that work in it, so
// it is destroyed after them.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // mkdtemp writes the final name over the six X's, so it needs a writable buffer: a named
        // string's data(), not a literal.
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-store-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // Write permission comes back first, as a read-only folder would not let its entries be
        // deleted. Both calls take an error code because an exception leaving a destructor ends
        // the program.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Writes straight over the file, past the store, so the backup stays as it was.
void spit(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

// Saves `first`, then `second`, so the backup holds `first`.
void save_twice(const std::string& folder, sr::Log& log) {
    FileStore s(folder, log);
    s.set("stage", 1);
    // ASSERT_TRUE needs a void function, and a failure leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(s.save());
    s.set("stage", 2);
    // Only the second save has clear_1; a store restored from the backup shows stage 1 and no
    // clear_1.
    s.set("clear_1", 1);
    ASSERT_TRUE(s.save());
}

}  // namespace

TEST(FileStore, SavedValuesComeBackInTheNextRun) {
    TempFolder dir;
    sr::headless::CollectingLog log;
    {
        FileStore s(dir.str(), log);
        EXPECT_EQ(s.get("stage"), 0);
        s.set("stage", 6);
        // The smallest int, spelt as a subtraction because 2147483648 on its own does not fit an
        // int.
        s.set("Clear_3", -2147483647 - 1);
        s.set("big", 2147483647);
        ASSERT_TRUE(s.save());
    }
    // The first store is gone by now, so these values can only come from the file.
    FileStore again(dir.str(), log);
    EXPECT_EQ(again.get("stage"), 6);
    EXPECT_EQ(again.get("Clear_3"), -2147483647 - 1);
    EXPECT_EQ(again.get("big"), 2147483647);
    EXPECT_EQ(again.get("absent"), 0);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(fs::exists(dir.path / "progress.txt.tmp"));
}

TEST(FileStore, AMissingFileIsNoProgressAndNoError) {
    TempFolder dir;
    sr::headless::CollectingLog log;
    FileStore s(dir.str(), log);
    EXPECT_EQ(s.get("stage"), 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST(FileStore, KeysThatAreNotLettersDigitsOrUnderscoreAreRefused) {
    TempFolder dir;
    sr::headless::CollectingLog log;
    FileStore s(dir.str(), log);
    for (std::string bad : {"", "a=b", "new\nline", "sp ace", "../x", "é"}) {
        s.set(bad, 5);
        EXPECT_EQ(s.get(bad), 0) << bad;
    }
    EXPECT_EQ(log.errors().size(), 6u);
    // A refused key must not reach the file either: values are kept as key=value, where an extra
    // "=" or a line break would confuse the reading.
    ASSERT_TRUE(s.save());
    FileStore again(dir.str(), log);
    EXPECT_EQ(log.errors().size(), 6u);  // the file stayed readable
}

TEST(FileStore, ADamagedFileComesBackFromTheBackupOrAsNoProgress) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    };
    // A fixed seed, so every run damages the file with the same bytes.
    std::mt19937 rng(7);
    std::vector<Case> cases = {
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"random bytes",
         [&](const std::string& s) {
             std::string r(s.size(), '\0');
             for (auto& c : r) c = static_cast<char>(rng());
             return r;
         }},
        {"one value changed", [](const std::string& s) {
             std::string r = s;
             // "stage=" is six characters, so offset 6 is the digit: stage=2 becomes stage=9. The
             // line is still well formed and the length unchanged, yet the file has to be refused.
             r[r.find("stage=2") + 6] = '9';
             return r;
         }},
    };
    for (const auto& c : cases) {
        for (bool with_backup : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (with_backup ? ", good backup" : ", no backup"));
            TempFolder dir;
            sr::headless::CollectingLog log;
            save_twice(dir.str(), log);
            // The second save left a backup holding the first; without it nothing is left to
            // restore.
            if (!with_backup) fs::remove(dir.path / "progress.bak");
            std::string good = slurp(dir.path / "progress.txt");
            std::string bad = c.damage(good);
            spit(dir.path / "progress.txt", bad);

            FileStore s(dir.str(), log);
            // 1 is the first save's stage, out of the backup. Neither the lost 2 nor the forged 9
            // may show up.
            EXPECT_EQ(s.get("stage"), with_backup ? 1 : 0);
            EXPECT_EQ(log.errors().size(), 1u);
            EXPECT_EQ(slurp(dir.path / "progress.damaged"), bad);  // kept for a look
            // The damaged file is moved aside, not copied, so the main name stays free until the
            // next save.
            EXPECT_FALSE(fs::exists(dir.path / "progress.txt"));

            // The game goes on and the next save is good again.
            s.set("stage", 3);
            ASSERT_TRUE(s.save());
            FileStore again(dir.str(), log);
            EXPECT_EQ(again.get("stage"), 3);
            // The log is shared by all stores of this round, so still one error means the last
            // load was quiet.
            EXPECT_EQ(log.errors().size(), 1u);
        }
    }
}

TEST(FileStore, ADamagedFileNeverPushesOutAGoodBackup) {
    TempFolder dir;
    sr::headless::CollectingLog log;
    save_twice(dir.str(), log);
    FileStore s(dir.str(), log);  // loads stage 2
    // The store has already loaded good values, so only a look at the file during save() can keep
    // this text out of the backup.
    spit(dir.path / "progress.txt", "garbage");  // damaged while the game runs
    s.set("stage", 4);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(FileStore::parse(slurp(dir.path / "progress.bak"))->at("stage"), 1);
}

TEST(FileStore, AFailedSaveReportsFalseLogsAndKeepsTheValuesInMemory) {
    // Running as root, a read-only folder still takes writes; a folder path
    // that is a plain file fails for everyone.
    TempFolder dir;
    fs::path not_a_folder = dir.path / "file";
    spit(not_a_folder, "x");
    sr::headless::CollectingLog log;
    FileStore s(not_a_folder.string(), log);  // unreadable: one error, no progress
    // Counted after the constructor has logged its own error, so the check below sees the save's
    // alone.
    size_t before = log.errors().size();
    s.set("stage", 5);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(log.errors().size(), before + 1);
    EXPECT_EQ(s.get("stage"), 5);
    EXPECT_EQ(slurp(not_a_folder), "x");
}

TEST(FileStore, AReadOnlyFolderFailsTheSaveWithoutHarm) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the file-as-folder case covers this";
    TempFolder dir;
    sr::headless::CollectingLog log;
    save_twice(dir.str(), log);
    // Read and execute still let the store load the file, but nothing can be created, renamed or
    // removed in the folder.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    FileStore s(dir.str(), log);
    s.set("stage", 9);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(s.get("stage"), 9);
    fs::permissions(dir.path, fs::perms::owner_all);
    // The failed save of 9 left the file of the second save whole, so a new store reads 2.
    EXPECT_EQ(FileStore(dir.str(), log).get("stage"), 2);
}

TEST(FileStore, DeleteAllLeavesNothingToComeBack) {
    TempFolder dir;
    sr::headless::CollectingLog log;
    save_twice(dir.str(), log);
    {
        FileStore s(dir.str(), log);
        s.delete_all();
        EXPECT_EQ(s.get("stage"), 0);
    }
    // The backup has to go too: a store that finds a backup without a main file restores it, and
    // the deleted progress would return.
    EXPECT_FALSE(fs::exists(dir.path / "progress.bak"));
    FileStore again(dir.str(), log);
    EXPECT_EQ(again.get("stage"), 0);
    EXPECT_EQ(again.get("clear_1"), 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST(FileStore, ALostMainFileBesideAGoodBackupKeepsTheProgress) {
    TempFolder dir;
    sr::headless::CollectingLog log;
    save_twice(dir.str(), log);
    fs::remove(dir.path / "progress.txt");
    FileStore s(dir.str(), log);
    // The backup is one save behind, so stage is 1, not 2. Unlike a folder with neither file, this
    // logs an error.
    EXPECT_EQ(s.get("stage"), 1);
    EXPECT_EQ(log.errors().size(), 1u);
}
