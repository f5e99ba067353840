// The game's log: nothing on the terminal unless asked for; errors and notes
// go to a file in the player's data folder, opened only when there is
// something to say. The previous run's file is kept beside it (its name with
// ".previous" before ".log"), so the error a player saw survives one restart;
// every line ends and starts with the seconds since the run began.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/services.h"

namespace sr::sdl {

class FileLog : public Log {
public:
    // `path` empty: no file. `echo`: also write to stderr.
    FileLog(std::string path, bool echo);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;
    void error(const std::string& message) override { write("error: ", message); }
    void info(const std::string& message) override { write("", message); }
    int errors() const { return errors_; }

    // "sixrooms.log" -> "sixrooms.previous.log".
    static std::string previous_path(const std::string& path);

private:
    void write(const char* prefix, const std::string& message);
    std::string path_;
    bool echo_;
    FILE* file_ = nullptr;
    bool opened_ = false;
    int errors_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace sr::sdl
