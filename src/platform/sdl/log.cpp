/*
 * Writes timestamped messages to a file, to stderr, or to both. Construction only moves the
 * earlier file aside; the first message opens the new one, and each message is flushed so that it
 * outlives a crash of the program.
 */
#include "platform/sdl/log.h"

#include <cstdio>

namespace sr::sdl {

// A name without the ending gets a plain suffix: "notes.txt" becomes "notes.txt.previous".
std::string FileLog::previous_path(const std::string& path) {
    const std::string ext = ".log";
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size()) + ".previous" + ext;
    return path + ".previous";
}

FileLog::FileLog(std::string path, bool echo) : path_(std::move(path)), echo_(echo) {
    // The last run's file moves aside now, even if this run has nothing to say.
    if (!path_.empty()) std::rename(path_.c_str(), previous_path(path_).c_str());
}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::write(const char* prefix, const std::string& message) {
    // Counts messages, not lines; info() passes an empty prefix.
    if (*prefix) ++errors_;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (!opened_ && !path_.empty()) {
        // Set before the attempt, so a failed open is not retried.
        opened_ = true;
        file_ = std::fopen(path_.c_str(), "w");
    }
    // One stamped line per line of the message, each ended.
    size_t from = 0;
    // Runs at least once, so an empty message still gives a line, while a final newline adds none.
    do {
        size_t nl = message.find('\n', from);
        std::string line = message.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        from = nl == std::string::npos ? std::string::npos : nl + 1;
        if (echo_) std::fprintf(stderr, "sixrooms: %s%s\n", prefix, line.c_str());
        if (file_) std::fprintf(file_, "%8.3f %s%s\n", t, prefix, line.c_str());
    } while (from != std::string::npos && from < message.size());
    if (file_) std::fflush(file_);
}

}  // namespace sr::sdl
