/*
 * Keeps a map of named integers in memory and mirrors it to a checksummed text file with a backup
 * beside it. Construction loads the map from the main file, or from the backup when the main one
 * cannot be used. After that, reads and changes touch memory alone until save() turns the map into
 * text and swaps it in through a temporary file. Loading and saving both rely on parse() to decide
 * whether a file is good, so a change to serialise() needs its match there.
 */
#include "platform/sdl/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/sdl/persist.h"

namespace sr::sdl {

namespace {

// parse() compares this exactly, so changing it makes every existing file read as damaged.
constexpr const char* kHeader = "sixrooms-progress 1";

uint64_t fnv1a(const char* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Zero padding keeps the width fixed: 255 gives 00000000000000ff. The buffer is those 16 digits
// and the terminating null.
std::string hex16(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Missing stands apart from Failed so that load() can pass over a first run without logging an
// error.
enum class Read { Ok, Missing, Failed };

// On Failed, `out` may hold part of the file, so use it only after Ok. Missing leaves `why`
// untouched.
Read read_file(const std::string& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = std::strerror(errno);
        return Read::Failed;
    }
    out.clear();
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            return Read::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > (1u << 20)) {  // progress is a few hundred bytes
            why = "far too large";
            ::close(fd);
            return Read::Failed;
        }
    }
    ::close(fd);
    return Read::Ok;
}

// write() may take fewer bytes than it is given, so this goes on from where it stopped. On false,
// errno still holds the reason for the caller.
bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is a change to the folder, so the folder needs its own fsync before the new name can be
// counted on after a power cut.
bool sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    persist_data();
    return ok;
}

}  // namespace

// Trailing slashes go before load(), which builds its paths from folder_; a lone "/" is kept.
FileStore::FileStore(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    load();
}

bool FileStore::valid_key(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        // Leaving out '=' and line breaks is what lets parse() split the file into lines and each
        // line at its first '='.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The map's sorted order means equal values give identical bytes. The hash is taken before the
// checksum line is appended, so it covers the header and the values.
std::string FileStore::serialise(const std::map<std::string, int>& values) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values) text += k + "=" + std::to_string(v) + "\n";
    text += "checksum=" + hex16(fnv1a(text.data(), text.size())) + "\n";
    return text;
}

std::optional<std::map<std::string, int>> FileStore::parse(const std::string& text) {
    // The checksum line is the last line and covers everything before it.
    if (text.empty() || text.back() != '\n') return std::nullopt;
    size_t last = text.rfind('\n', text.size() - 2);
    if (last == std::string::npos) return std::nullopt;
    // For {a: 1} the header line takes 20 bytes and "a=1" with its newline 4, so the last inner
    // newline is at 23 and the body is 24 bytes long. The checksum line follows from there.
    size_t body_len = last + 1;
    std::string_view sum(text.data() + body_len, text.size() - body_len - 1);
    if (sum != "checksum=" + hex16(fnv1a(text.data(), body_len))) return std::nullopt;

    std::map<std::string, int> values;
    size_t pos = 0;
    bool header = true;
    while (pos < body_len) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (header) {
            if (line != kHeader) return std::nullopt;
            header = false;
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        std::string key = line.substr(0, eq);
        // serialise() writes from a map and so cannot repeat a key; a repeated one marks the text
        // as damaged.
        if (!valid_key(key) || values.count(key)) return std::nullopt;
        int v = 0;
        const char* b = line.data() + eq + 1;
        const char* e = line.data() + line.size();
        auto [end, ec] = std::from_chars(b, e, v);
        // The number must fill the rest of the line and fit an int: "12x", an empty value and an
        // overflowing one all reject the whole file.
        if (ec != std::errc() || end != e || b == e) return std::nullopt;
        values[key] = v;
    }
    if (header) return std::nullopt;
    return values;
}

void FileStore::load() {
    std::string text, why;
    Read r = read_file(file_path(), text, why);
    if (r == Read::Ok) {
        if (auto v = parse(text)) {
            values_ = std::move(*v);
            return;
        }
        why = "damaged";
    }

    // The main file is missing, damaged or unreadable: try the backup.
    std::string btext, bwhy;
    std::optional<std::map<std::string, int>> backup;
    if (read_file(backup_path(), btext, bwhy) == Read::Ok) backup = parse(btext);

    if (r == Read::Missing) {
        // A first run has neither file; a lost main file beside a good
        // backup is damage, and the backup is the progress.
        if (backup) {
            values_ = std::move(*backup);
            log_.error("progress file " + file_path() + " is missing; progress restored from the backup");
        }
        // With no backup either, values_ stays empty and nothing is logged.
        return;
    }

    // Keep the damaged file aside for a look, out of the way of the next save.
    if (r == Read::Ok && ::rename(file_path().c_str(), damaged_path().c_str()) != 0) why += ", and could not be set aside";
    if (backup) {
        values_ = std::move(*backup);
        log_.error("progress file " + file_path() + " is " + why + "; progress restored from the backup");
    } else {
        log_.error("progress file " + file_path() + " is " + why + " and there is no good backup; starting without progress");
    }
}

// A key that was never set cannot be told from one set to 0.
int FileStore::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void FileStore::set(const std::string& key, int value) {
    if (!valid_key(key)) {
        log_.error("progress key \"" + key + "\" refused: keys are letters, digits and _");
        return;
    }
    values_[key] = value;
}

// The temporary file sits in the same folder, so the rename stays within one file system and
// replaces the target in one step.
bool FileStore::write_atomically(const std::string& path, const std::string& text, std::string& why) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = write_all(fd, text);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Taken before close(), which may overwrite errno.
    if (!ok) why = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool FileStore::save() {
    std::string why;
    // The file about to be replaced becomes the backup, if it is good: a
    // damaged one must never push out a good backup.
    std::string old, owhy;
    // The backup is written from the checked bytes as a copy, so the main file stays in place
    // until its own replacement is ready.
    if (read_file(file_path(), old, owhy) == Read::Ok && parse(old)) {
        std::string bwhy;
        if (!write_atomically(backup_path(), old, bwhy))
            log_.info("progress backup not refreshed: " + bwhy);  // the save itself can still succeed
    }
    if (!write_atomically(file_path(), serialise(values_), why)) {
        log_.error("progress not saved to " + file_path() + ": " + why);
        return false;
    }
    // False here does not mean the old file is still there: the new one has already replaced it.
    if (!sync_folder(folder_)) {
        log_.error("progress saved to " + file_path() + " but the folder could not be synced: " + std::strerror(errno));
        return false;
    }
    return true;
}

void FileStore::delete_all() {
    values_.clear();
    // An empty good file first, so no crash can bring the old progress back
    // from a backup; then the backup goes.
    std::string why;
    // On failure the files on disk stay as they were, though the values in memory are already
    // gone.
    if (!write_atomically(file_path(), serialise(values_), why)) {
        log_.error("progress not deleted in " + file_path() + ": " + why);
        return;
    }
    if (::unlink(backup_path().c_str()) != 0 && errno != ENOENT)
        log_.error("progress backup " + backup_path() + " not deleted: " + std::strerror(errno));
    ::unlink(damaged_path().c_str());
    if (!sync_folder(folder_)) log_.error("progress folder " + folder_ + " could not be synced after deleting");
}

}  // namespace sr::sdl
