// Option values shared by the tool's commands.
#pragma once

#include <charconv>
#include <string>

#include "platform/services.h"

namespace sr::tool {

// "WxH" in pixels; empty when good, else what is wrong.
inline std::string parse_size(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return "--size: expected WxH, got '" + s + "'";
    int a = 0, b = 0;
    auto [p1, e1] = std::from_chars(s.data(), s.data() + x, a);
    auto [p2, e2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), b);
    // Comparing the end pointers makes each number fill its whole side of the 'x': "1920x1080px"
    // fails, and so does "10x20x30", whose second number stops at the second 'x'.
    if (e1 != std::errc() || p1 != s.data() + x || e2 != std::errc() || p2 != s.data() + s.size() || a < 1 ||
        b < 1 || a > 16384 || b > 16384)
        return "--size: expected WxH (1 to 16384 each), got '" + s + "'";
    // Written after the checks have passed, so a bad value leaves the caller's size as it was.
    w = a, h = b;
    return "";
}

inline std::string parse_language(const std::string& s, Language& out) {
    if (s == "ja") out = Language::Japanese;
    else if (s == "en") out = Language::English;
    else return "--lang: expected ja or en, got '" + s + "'";
    return "";
}

}  // namespace sr::tool
