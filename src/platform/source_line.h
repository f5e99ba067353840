// Where a call was written, as sr::SourceLine gives it, from the builtins
// that every compiler the game is built with has (clang 14, which builds the fuzz
// targets and the page, has no <source_location>).
#pragma once

namespace sr {

struct SourceLine {
    static constexpr SourceLine current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept {
        return SourceLine{file, line};
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }

    const char* file_ = "";
    unsigned line_ = 0;
};

}  // namespace sr
