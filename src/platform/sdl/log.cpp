#include "platform/sdl/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sr::sdl {

// A name without the ending gets a plain suffix: "notes.txt" becomes "notes.txt.previous".
std::string FileLog::previous_path(const std::string& path) {
    const std::string ext = ".log";
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size()) + ".previous" + ext;
    return path + ".previous";
}

std::string FileLog::escaped(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // C0 controls, DEL, and the C1 controls as UTF-8 (U+0080 to U+009F),
        // which some terminals also obey.
        bool c1 = c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(line[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) {
            char buf[8];
            if (c1) std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(line[++i]));
            else std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string FileLog::fallback_folder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    // The runtime folder is this user's alone by definition.
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') {
        struct stat st {};
        if (::stat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && ::access(run, W_OK) == 0)
            return std::string(run) + "/";
    }
    // A shared temporary folder: a folder of our own in it, never one that
    // someone else made or a link.
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/sixrooms-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder + "/";
#endif
}

FileLog::FileLog(std::string path, bool echo, std::string fallback, std::string note)
    : path_(std::move(path)), fallback_(std::move(fallback)), note_(std::move(note)), echo_(echo) {
    // The last run's file moves aside now, even if this run has nothing to say.
    if (!path_.empty()) std::rename(path_.c_str(), previous_path(path_).c_str());
}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

namespace {

FILE* open_log(const std::string& path) {
    // Not through a link someone left in its place.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "w");
    if (!f) ::close(fd);
    return f;
}

}  // namespace

void FileLog::open_file() {
    opened_ = true;
    std::string why;
    if (!path_.empty()) {
        if ((file_ = open_log(path_))) {
            written_to_ = path_;
            return;
        }
        why = std::strerror(errno);
    }
    if (fallback_.empty()) return;
    std::rename(fallback_.c_str(), previous_path(fallback_).c_str());
    if (!(file_ = open_log(fallback_))) return;
    written_to_ = fallback_;
    std::string first = note_;
    if (!path_.empty()) first += (first.empty() ? "" : "; ") + std::string("the log ") + path_ + " cannot be written (" + why + ")";
    if (!first.empty()) bytes_ += static_cast<size_t>(std::fprintf(file_, "   0.000 %s\n", escaped(first).c_str()));
}

void FileLog::write(const char* prefix, const std::string& message) {
    if (*prefix) ++errors_;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (!opened_) open_file();
    // One stamped line per line of the message, each ended.
    size_t from = 0;
    do {
        size_t nl = message.find('\n', from);
        std::string line = escaped(message.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        from = nl == std::string::npos ? std::string::npos : nl + 1;
        if (echo_) std::fprintf(stderr, "sixrooms: %s%s\n", prefix, line.c_str());
        if (file_ && !cut_) {
            if (bytes_ + line.size() + 32 > kMaxBytes) {
                // A run that says this much is saying the same thing over and over.
                std::fprintf(file_, "%8.3f log cut here: it reached %zu MB\n", t, kMaxBytes >> 20);
                cut_ = true;
            } else {
                int n = std::fprintf(file_, "%8.3f %s%s\n", t, prefix, line.c_str());
                if (n > 0) bytes_ += static_cast<size_t>(n);
            }
        }
    } while (from != std::string::npos && from < message.size());
    if (file_) std::fflush(file_);
}

}  // namespace sr::sdl
