// Progress on a machine that fights back: a folder that cannot be written,
// a full disk, no home, a FIFO or a folder where the file should be. The
// game goes on, the room select says why progress is not kept, the unlocks
// stay for the run, and whatever was saved before is still there.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "frame/scenes/rooms.h"
#include "frame/scenes/save_status.h"
#include "platform/headless/headless.h"
#include "platform/sdl/file_store.h"
#include "support/test_world.h"

namespace fs = std::filesystem;
using sr::SaveStatus;
using sr::sdl::FileStore;

namespace {

// Runs the progress store, and in most tests the whole game on top of it, against folders and
// disks that make saving fail. Folder and SmallDisk provide the place, earlier_run leaves a saved
// unlock there, and Game plays a room's exit and reads the caption on the room select or title. A
// typical test saves, breaks the place, plays, checks that the unlocks still hold in memory and
// the old file is untouched, then mends the place and opens a second store to see what reached the
// disk.
struct Folder {
    std::string path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-trouble-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    // The permissions are restored first, since a folder left unwritable could not be emptied. The
    // error_code forms keep a failed clean-up from throwing out of a destructor.
    ~Folder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

// A small file system of its own (root only): a full disk or a read-only
// one without touching the machine's.
struct SmallDisk {
    // The destructor body unmounts first, and the member is destroyed after it, so Folder removes
    // the bare mount point and not the contents of a mounted disk.
    Folder at;
    bool mounted = false;
    explicit SmallDisk(const char* options) {
        mounted = ::mount("sixrooms-test", at.path.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(at.path.c_str(), MNT_DETACH);
    }
    // Changes the flags of the mounted disk and keeps its files. MS_RDONLY makes it read-only, and
    // 0 makes it writable again.
    bool remount(unsigned long flags, const char* options) {
        return ::mount("sixrooms-test", at.path.c_str(), "tmpfs", MS_REMOUNT | flags, options) == 0;
    }
};

// A file that cannot be opened reads as an empty string, so comparing a progress file before and
// after also catches one that has vanished.
std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A progress file holding Room 2 unlocked, as an earlier run left it.
void earlier_run(const std::string& folder) {
    sr::headless::CollectingLog log;
    FileStore s(folder, log);
    s.set("main2", 1);
    ASSERT_TRUE(s.save());
}

// The game on this store: Room 2's exit (unlocking Room 6), then the room
// select as it comes up after the fade.
struct Game {
    // The registry is declared before the program because the program is constructed from it. The
    // store is handed on by address and belongs to the caller, so it has to be created before the
    // Game and outlive it.
    sr::ScriptRegistry registry = sr::game_registry();
    sr::headless::Program program;
    explicit Game(sr::Store& store, sr::Language lang = sr::Language::English)
        : program(registry, sr::test::game_assets(), options(lang), &store) {}
    static sr::headless::ProgramOptions options(sr::Language lang) {
        sr::headless::ProgramOptions o;
        o.language = lang;
        return o;
    }
    sr::World& world() { return program.world; }
    // Plays a room's exit through to the room select: 5 * 60 frames are five seconds at 60 a
    // second, enough for both fades. A failed ASSERT in here leaves just this function, so the
    // calling test still runs its own checks afterwards.
    void leave_room(int room) {
        world().load_scene(sr::frame::room_scene(room));
        program.frames(2);
        sr::frame::exit_room(world(), room);
        program.frames(5 * 60);  // the 2 s fade out and in
        ASSERT_EQ(world().scene_name(), "RoomSelect");
    }
    bool shown(const char* name) { return world().find(name) && world().find(name)->shown(); }
    // Gives the English caption, or an empty string when the strip or the English text is hidden.
    // In a Japanese game it is therefore empty even while a warning is up, and such a test has to
    // look at save_text_jp itself.
    std::string caption() {
        sr::GameObject* en = world().find("save_text_en");
        return shown("save_strip") && en && en->shown() ? en->text()->text() : "";
    }
};

}  // namespace

TEST(ProgressTrouble, AReadOnlyFolderKeepsTheUnlocksForTheRunSaysWhyAndSavesOnceItIsWritable) {
    // Root may write whatever the permission bits say, so taking away write permission would not
    // stop the save; a read-only mount does.
    if (geteuid() != 0) GTEST_SKIP() << "mounting a read-only disk needs root";
    SmallDisk disk("size=1m");
    ASSERT_TRUE(disk.mounted);
    std::string data = disk.at.path + "/sixrooms";
    earlier_run(data);
    std::string before = slurp(data + "/progress.txt");
    // The earlier progress has to be on the disk before this point, as nothing can be written from
    // here on.
    ASSERT_TRUE(disk.remount(MS_RDONLY, "size=1m"));

    sr::headless::CollectingLog log;
    FileStore store(data, log);
    Game game(store);
    game.world().load_scene("RoomSelect");
    game.program.frames(2);
    // Said before the player clears a room for nothing.
    EXPECT_NE(game.caption().find("not allowed to write"), std::string::npos) << game.caption();
    game.leave_room(2);
    EXPECT_TRUE(game.shown("start_main2"));
    EXPECT_TRUE(game.shown("start_main6"));  // kept for the run
    EXPECT_EQ(store.save_status().trouble, SaveStatus::Trouble::not_allowed);
    EXPECT_NE(game.caption().find("not allowed to write"), std::string::npos) << game.caption();
    EXPECT_NE(game.caption().find(data), std::string::npos) << game.caption();
    EXPECT_EQ(slurp(data + "/progress.txt"), before);

    // The title says it too; the player makes the folder writable again,
    // the next exit saves everything and the caption goes.
    game.world().load_scene("Title");
    game.program.frames(2);
    EXPECT_NE(game.caption().find("cannot be saved"), std::string::npos);
    ASSERT_TRUE(disk.remount(0, "size=1m"));
    // This exit unlocks Room 3, and its save also carries Room 6, which could not be written
    // before. The second store below therefore finds main2, main6 and main3 on the disk.
    game.leave_room(6);
    EXPECT_EQ(game.caption(), "");
    EXPECT_TRUE(store.save_status().ok());
    sr::headless::CollectingLog log2;
    FileStore next_run(data, log2);
    EXPECT_EQ(next_run.get("main2"), 1);
    EXPECT_EQ(next_run.get("main6"), 1);
    EXPECT_EQ(next_run.get("main3"), 1);
}

TEST(ProgressTrouble, AFullDiskSaysSoInEitherLanguageAndTheNextSaveAfterSpaceIsFreedClearsIt) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    SmallDisk disk("size=256k");
    ASSERT_TRUE(disk.mounted);
    std::string data = disk.at.path + "/sixrooms";
    earlier_run(data);
    std::string before = slurp(data + "/progress.txt");
    {
        // Everything else fills the disk to the last byte.
        int fd = ::open((disk.at.path + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        std::string block(4096, 'x');
        // Whole blocks fill most of the disk and single bytes take whatever is left. Each loop
        // ends when write returns an error instead of a count.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    // Each language starts with a new store that reads the old file again. The Room 6 unlock of
    // the round before never reached the disk, so seeing it here proves that this run kept it in
    // memory.
    for (sr::Language lang : {sr::Language::English, sr::Language::Japanese}) {
        sr::headless::CollectingLog log;
        FileStore store(data, log);
        Game game(store, lang);
        game.leave_room(2);
        EXPECT_TRUE(game.shown("start_main6"));
        EXPECT_EQ(store.save_status().trouble, SaveStatus::Trouble::no_space);
        EXPECT_FALSE(log.errors().empty());
        const char* shown = lang == sr::Language::Japanese ? "save_text_jp" : "save_text_en";
        const char* hidden = lang == sr::Language::Japanese ? "save_text_en" : "save_text_jp";
        EXPECT_TRUE(game.shown(shown));
        EXPECT_FALSE(game.shown(hidden));
        // The expected words come from the caption function itself, so a change of wording does
        // not break this test, while showing the wrong language does.
        EXPECT_EQ(game.world().find(shown)->text()->text(),
                  sr::frame::Save_status::caption(store.save_status(), lang == sr::Language::Japanese));
        EXPECT_EQ(slurp(data + "/progress.txt"), before);
        // The save stays due after a failure; it is cleared once a later save goes through, as
        // checked further down.
        EXPECT_TRUE(store.save_due()->load());
    }
    sr::headless::CollectingLog log;
    FileStore store(data, log);
    Game game(store);
    // One store now goes through both halves, first failing on the full disk, then saving after
    // the filler is removed, which also clears its caption and its due flag.
    game.leave_room(2);
    ASSERT_TRUE(store.save_status().trouble == SaveStatus::Trouble::no_space);
    fs::remove(disk.at.path + "/filler");
    game.leave_room(6);
    EXPECT_EQ(game.caption(), "");
    EXPECT_FALSE(store.save_due()->load());
    sr::headless::CollectingLog log2;
    FileStore next_run(data, log2);
    // Each unlock is stored as 1, so the three together make 1 + 1 + 1 = 3, including the one that
    // failed to save at first.
    EXPECT_EQ(next_run.get("main2") + next_run.get("main6") + next_run.get("main3"), 3);
}

TEST(ProgressTrouble, WithNoDataFolderTheTitleSaysSoFromTheStartAndTheRunKeepsItsUnlocks) {
    sr::headless::CollectingLog log;
    // The last argument is the reason there is no folder, and its words have to reach the player
    // in the caption.
    FileStore store("", log, "no home folder (HOME is not set)");
    Game game(store);
    game.world().load_scene("Title");
    game.program.frames(2);
    EXPECT_NE(game.caption().find("no folder to save in"), std::string::npos) << game.caption();
    EXPECT_NE(game.caption().find("HOME is not set"), std::string::npos);
    game.leave_room(1);
    EXPECT_TRUE(game.shown("start_main2"));
    EXPECT_EQ(store.get("main2"), 1);
}

TEST(ProgressTrouble, ADataFolderThatCannotBeMadeIsTriedAgainAtEachSave) {
    Folder dir;
    std::string blocker = dir.path + "/home";
    // A plain file stands where a folder is needed, so the folders below it cannot be created.
    // This stops root as well, so the test needs no special disk.
    std::ofstream(blocker) << "a file where the home folder should be";
    sr::headless::CollectingLog log;
    FileStore store(blocker + "/.local/share/sixrooms", log);
    store.set("main2", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.save_status().trouble, SaveStatus::Trouble::no_folder);
    fs::remove(blocker);
    // Removing the file is all the mending done: the same store creates the folders at its next
    // save. That save also has to write main2, left over from the failed one, which is what the
    // new store checks.
    store.set("main6", 1);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.save_status().ok());
    sr::headless::CollectingLog log2;
    EXPECT_EQ(FileStore(blocker + "/.local/share/sixrooms", log2).get("main2"), 1);
}

TEST(ProgressTrouble, AFolderInPlaceOfTheProgressFileIsSetAsideAndTheBackupIsTheProgress) {
    Folder dir;
    {
        sr::headless::CollectingLog log;
        FileStore s(dir.path, log);
        s.set("main2", 1);
        ASSERT_TRUE(s.save());
        s.set("main6", 1);
        ASSERT_TRUE(s.save());  // the backup holds main2 alone
    }
    fs::remove(dir.path + "/progress.txt");
    fs::create_directory(dir.path + "/progress.txt");
    sr::headless::CollectingLog log;
    FileStore store(dir.path, log);
    // The newest file, with both unlocks, has been deleted, so this value can only come from the
    // backup. Room 6 is lost with that file and is earned again below by leaving Room 2.
    EXPECT_EQ(store.get("main2"), 1);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("is a folder, not a file (set aside"), std::string::npos) << log.errors()[0];
    Game game(store);
    game.leave_room(2);
    EXPECT_EQ(game.caption(), "");
    sr::headless::CollectingLog log2;
    EXPECT_EQ(FileStore(dir.path, log2).get("main6"), 1);
    EXPECT_TRUE(fs::is_directory(dir.path + "/progress.damaged"));
}

TEST(ProgressTrouble, AFolderThatCannotBeSetAsideFailsEverySaveOnScreenAndLosesNothing) {
    Folder dir;
    earlier_run(dir.path);
    std::string backup_of_old = slurp(dir.path + "/progress.txt");
    // The backup is now the one good copy of the progress, and the failing saves below must not
    // replace it.
    fs::rename(dir.path + "/progress.txt", dir.path + "/progress.bak");
    // Both folders are given contents on purpose. A rename cannot replace a folder that is not
    // empty, so progress.txt cannot be moved to progress.damaged, and no file can take its place
    // either.
    fs::create_directories(dir.path + "/progress.txt/inside");
    fs::create_directories(dir.path + "/progress.damaged/full");
    sr::headless::CollectingLog log;
    FileStore store(dir.path, log);
    EXPECT_EQ(store.get("main2"), 1);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("could not be set aside"), std::string::npos) << log.errors()[0];
    // Guards the wording: the system's own error text, "Is a directory", must not be run on
    // directly after the message's "is".
    EXPECT_EQ(log.errors()[0].find("is Is a"), std::string::npos);
    Game game(store);
    game.leave_room(2);
    EXPECT_TRUE(game.shown("start_main6"));
    EXPECT_NE(game.caption().find("the disk refused"), std::string::npos) << game.caption();
    EXPECT_EQ(slurp(dir.path + "/progress.bak"), backup_of_old);
}

TEST(ProgressTrouble, AFifoInPlaceOfTheProgressFileOrItsBackupNeverHangsTheStart) {
    for (const char* fifo : {"progress.txt", "progress.bak"}) {
        SCOPED_TRACE(fifo);
        Folder dir;
        {
            sr::headless::CollectingLog log;
            FileStore s(dir.path, log);
            s.set("main2", 1);
            ASSERT_TRUE(s.save());
            // The second save turns the first file into the backup, so main2 is in both and can be
            // read whichever of the two is replaced.
            ASSERT_TRUE(s.save());  // the backup too
        }
        fs::remove(dir.path + "/" + fifo);
        // Opening a FIFO for reading normally blocks until something opens it for writing, and
        // here nothing ever does, so a plain open would wait for good.
        ASSERT_EQ(::mkfifo((dir.path + "/" + fifo).c_str(), 0600), 0);
        // In a child, so that a hang is a failed test and not a stuck run.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // If the store hangs, SIGALRM ends the child after ten seconds, and the parent sees a
            // death by signal instead of an exit code.
            alarm(10);
            sr::headless::CollectingLog log;
            FileStore store(dir.path, log);
            bool ok = store.get("main2") == 1;
            store.set("main6", 1);
            ok = ok && store.save();
            FileStore again(dir.path, log);
            // _exit skips the destructors and the test framework's own shutdown, so the child does
            // not delete the folder the parent still owns. Code 3 means that the store ran to the
            // end but a value or the save was wrong.
            _exit(ok && again.get("main6") == 1 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFSIGNALED(status) ? "hung, or died of signal " + std::to_string(WTERMSIG(status))
                                    : "exit " + std::to_string(WEXITSTATUS(status)));
    }
}
