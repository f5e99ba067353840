// The game's log: nothing on the terminal unless asked for; errors and notes
// go to a file in the player's data folder, opened only when there is
// something to say. The previous run's file is kept beside it (its name with
// ".previous" before ".log"), so the error a player saw survives one restart;
// every line ends and starts with the seconds since the run began.
//
// When the data folder cannot be written (the same trouble that stops a
// save), the log goes to a fallback file instead and says so on its first
// line. A run writes a few megabytes at most; control bytes (from scene
// text, say) are written escaped, never raw to a terminal.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/services.h"

namespace sr::sdl {

class FileLog : public Log {
public:
    // `path` empty: no file. `echo`: also write to stderr. `fallback`: the
    // file to use when `path` cannot be opened, whose first line is `note`.
    FileLog(std::string path, bool echo, std::string fallback = {}, std::string note = {});
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;
    void error(const std::string& message) override { write("error: ", message); }
    void info(const std::string& message) override { write("", message); }
    int errors() const { return errors_; }
    // The file written, once something was said (empty: none could be opened).
    const std::string& written_to() const { return written_to_; }

    static constexpr size_t kMaxBytes = 4u << 20;

    // "sixrooms.log" -> "sixrooms.previous.log".
    static std::string previous_path(const std::string& path);
    // The line as it may reach a terminal: control characters as \xNN.
    static std::string escaped(const std::string& line);
    // A folder of this user's that can take the log when the data folder
    // cannot: the runtime folder, else one of its own in the temporary
    // folder (made private, and refused if someone else's). Ends in '/';
    // empty when there is none.
    static std::string fallback_folder();

private:
    void open_file();
    void write(const char* prefix, const std::string& message);
    std::string path_, fallback_, note_, written_to_;
    bool echo_;
    FILE* file_ = nullptr;
    bool opened_ = false;
    bool cut_ = false;
    size_t bytes_ = 0;
    int errors_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace sr::sdl
