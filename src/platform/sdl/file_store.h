// The persistent store as a small text file in the player's data folder.
//
//   sixrooms-progress 1
//   key=value            (one a line, keys sorted)
//   checksum=<16 hex digits, FNV-1a 64 of every byte above this line>
//
// A save never leaves a half-written file: the new text goes to a temporary
// file that is flushed and synced, then renamed over the old one, and the
// folder is synced. The previous good file is kept as progress.bak, so a file
// damaged on disk (or by hand) comes back from it.
//
// A save that fails keeps the values in memory and says why in
// save_status(); the next save tries again.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services.h"

namespace sr::sdl {

class FileStore : public Store {
public:
    // Reads the progress in `folder` now; a save makes the folder if it is
    // missing. An empty folder: there is none (no home), and no save can
    // succeed; `where` then says why, for the player.
    FileStore(std::string folder, Log& log, std::string where = {});

    int get(const std::string& key) const override;
    void set(const std::string& key, int value) override;
    bool save() override;
    void delete_all() override;
    SaveStatus save_status() const override { return status_; }

    // True from a change of the values until a save of them succeeds;
    // read on any thread (the picture cache holds its writes meanwhile).
    std::shared_ptr<const std::atomic<bool>> save_due() const { return due_; }

    // Keys are letters, digits and '_' (not empty).
    static bool valid_key(const std::string& key);
    // The file text for these values, and its reading back (nullopt when damaged).
    static std::string serialise(const std::map<std::string, int>& values);
    static std::optional<std::map<std::string, int>> parse(const std::string& text);

    std::string file_path() const { return folder_ + "/progress.txt"; }
    std::string backup_path() const { return folder_ + "/progress.bak"; }
    std::string damaged_path() const { return folder_ + "/progress.damaged"; }

private:
    void load();
    // 0, or the errno of the step that failed.
    int write_atomically(const std::string& path, const std::string& text);
    // Records a failed (err != 0) or a good save; false on failure.
    bool settle(int err, const std::string& what);

    std::string folder_;
    Log& log_;
    std::map<std::string, int> values_;
    SaveStatus status_;
    std::shared_ptr<std::atomic<bool>> due_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace sr::sdl
