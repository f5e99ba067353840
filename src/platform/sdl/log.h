// The game's log: nothing on the terminal unless asked for; errors and notes
// go to a file in the player's data folder, opened only when there is
// something to say.
#pragma once

#include <cstdio>
#include <string>

#include "platform/services.h"

namespace sr::sdl {

class FileLog : public Log {
public:
    // `path` empty: no file. `echo`: also write to stderr.
    FileLog(std::string path, bool echo) : path_(std::move(path)), echo_(echo) {}
    ~FileLog() override;
    void error(const std::string& message) override { write("error: ", message); }
    void info(const std::string& message) override { write("", message); }
    int errors() const { return errors_; }

private:
    void write(const char* prefix, const std::string& message);
    std::string path_;
    bool echo_;
    FILE* file_ = nullptr;
    bool opened_ = false;
    int errors_ = 0;
};

}  // namespace sr::sdl
