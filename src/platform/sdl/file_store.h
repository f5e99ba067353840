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
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/services.h"

namespace sr::sdl {

class FileStore : public Store {
public:
    // Reads the progress in `folder` (which must exist) now.
    FileStore(std::string folder, Log& log);

    int get(const std::string& key) const override;
    void set(const std::string& key, int value) override;
    bool save() override;
    void delete_all() override;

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
    bool write_atomically(const std::string& path, const std::string& text, std::string& why);

    std::string folder_;
    Log& log_;
    std::map<std::string, int> values_;
};

}  // namespace sr::sdl
