#include "platform/sdl/log.h"

namespace sr::sdl {

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::write(const char* prefix, const std::string& message) {
    if (*prefix) ++errors_;
    if (echo_) std::fprintf(stderr, "sixrooms: %s%s\n", prefix, message.c_str());
    if (!opened_ && !path_.empty()) {
        opened_ = true;
        file_ = std::fopen(path_.c_str(), "w");  // one run's worth
    }
    if (file_) {
        std::fprintf(file_, "%s%s\n", prefix, message.c_str());
        std::fflush(file_);
    }
}

}  // namespace sr::sdl
