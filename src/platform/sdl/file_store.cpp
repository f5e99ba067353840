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

// NotFile: something else stands in the file's place (a folder, a FIFO).
enum class Read { Ok, Missing, Failed, NotFile };

// Only a regular file is read: a FIFO or a device put in its place must
// not hang the game (the open does not wait for a writer) and is damage.
Read read_file(const std::string& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = std::strerror(errno);
        return Read::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return Read::NotFile;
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

SaveStatus::Trouble trouble_of(int err) {
    switch (err) {
        case 0: return SaveStatus::Trouble::none;
        case ENOSPC:
        case EDQUOT: return SaveStatus::Trouble::no_space;
        case EACCES:
        case EPERM:
        case EROFS: return SaveStatus::Trouble::not_allowed;
        case ENOENT:
        case ENOTDIR: return SaveStatus::Trouble::no_folder;
        default: return SaveStatus::Trouble::failed;
    }
}

// Makes the data folder (and its parents) if it is missing; 0 or the errno.
int make_folder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

}  // namespace

FileStore::FileStore(std::string folder, Log& log, std::string where) : folder_(std::move(folder)), log_(log) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    status_.where = folder_.empty() ? where : folder_ + "/";
    if (folder_.empty()) {
        // Known before any save: the player is told from the title on.
        status_.trouble = SaveStatus::Trouble::no_folder;
        ++status_.changes;
        return;
    }
    load();
    // A folder that cannot take a save is said from the start, before the
    // player clears a room for nothing.
    int err = make_folder(folder_);
    if (!err && ::access(folder_.c_str(), W_OK) != 0) err = errno;
    if (err) {
        status_.trouble = trouble_of(err);
        ++status_.changes;
        log_.error("progress cannot be saved in " + folder_ + ": " + std::strerror(err));
    }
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
    std::string what = file_path() + (r == Read::Failed ? " cannot be read (" + why + ")" : " is " + why);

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
        return;
    }

    // Keep the damaged file (or what stands in its place) aside for a look,
    // out of the way of the next save.
    if (r == Read::Ok || r == Read::NotFile) {
        if (::rename(file_path().c_str(), damaged_path().c_str()) == 0)
            what += " (set aside as " + damaged_path() + ")";
        else
            what += std::string(" and could not be set aside (") + std::strerror(errno) + ")";
    }
    if (backup) {
        values_ = std::move(*backup);
        log_.error("progress file " + what + "; progress restored from the backup");
    } else {
        log_.error("progress file " + what + "; there is no good backup, so starting without progress");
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
    auto [at, fresh] = values_.try_emplace(key, value);
    if (fresh || at->second != value) due_->store(true);
    at->second = value;
}

int FileStore::write_atomically(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = 0;
    if (!write_all(fd, text) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) ::unlink(tmp.c_str());
    return err;
}


bool FileStore::settle(int err, const std::string& what) {
    SaveStatus::Trouble t = folder_.empty() ? SaveStatus::Trouble::no_folder : trouble_of(err);
    if (t != status_.trouble) {
        status_.trouble = t;
        ++status_.changes;
    }
    if (t == SaveStatus::Trouble::none) {
        due_->store(false);
        return true;
    }
    if (what.empty()) return false;  // no folder at all: said once, at the start
    log_.error(what + ": " + std::strerror(err) + "; progress is kept for this run and saved at the next chance");
    return false;
}

bool FileStore::save() {
    if (folder_.empty()) return settle(0, {});
    if (int err = make_folder(folder_)) return settle(err, "progress not saved: the folder " + folder_ + " cannot be made");
    // The file about to be replaced becomes the backup, if it is good: a
    // damaged one must never push out a good backup.
    std::string old, owhy;
    if (read_file(file_path(), old, owhy) == Read::Ok && parse(old)) {
        if (int err = write_atomically(backup_path(), old))
            log_.info(std::string("progress backup not refreshed: ") + std::strerror(err));  // the save itself can still succeed
    }
    if (int err = write_atomically(file_path(), serialise(values_)))
        return settle(err, "progress not saved to " + file_path());
    if (!sync_folder(folder_)) return settle(errno ? errno : EIO, "progress saved to " + file_path() + " but the folder could not be synced");
    return settle(0, {});
}

void FileStore::delete_all() {
    values_.clear();
    due_->store(true);
    if (folder_.empty()) {
        settle(0, {});
        return;
    }
    // An empty good file first, so no crash can bring the old progress back
    // from a backup; then the backup goes.
    if (int err = write_atomically(file_path(), serialise(values_))) {
        settle(err, "progress not deleted in " + file_path());
        return;
    }
    if (::unlink(backup_path().c_str()) != 0 && errno != ENOENT)
        log_.error("progress backup " + backup_path() + " not deleted: " + std::strerror(errno));
    ::unlink(damaged_path().c_str());
    if (!sync_folder(folder_)) {
        settle(errno ? errno : EIO, "progress folder " + folder_ + " could not be synced after deleting");
        return;
    }
    settle(0, {});
}

}  // namespace sr::sdl
