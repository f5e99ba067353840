/*
 * Sorts a command's arguments into options with their values, plain words, a help request and the
 * first fault, all in the constructor; the other methods only read that result. Faults are kept or
 * returned as text, empty meaning none, and the caller decides when to report them through
 * usage_error.
 */
#include "tool/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tool/scenario_options.h"

namespace sr::tool {

CommandLine::CommandLine(std::string command, std::string usage, const std::vector<OptionSpec>& options, int argc,
                         char** argv)
    : command_(std::move(command)), usage_(std::move(usage)) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            help_ = true;
            continue;
        }
        if (a.size() < 2 || a[0] != '-') {
            words_.push_back(a);
            continue;
        }
        const OptionSpec* known = nullptr;
        for (const OptionSpec& o : options)
            if (a == o.name) known = &o;
        if (!known) {
            if (fault_.empty()) fault_ = "unknown option " + a;
            continue;
        }
        std::vector<std::string> vals;
        // The next words are taken whatever they look like, so --camera -3 2 yields -3 and 2, and
        // a help flag in that place is a mere value.
        for (int k = 0; k < known->values && i + 1 < argc; ++k) vals.push_back(argv[++i]);
        if (static_cast<int>(vals.size()) < known->values && fault_.empty())
            fault_ = a + (known->values == 1 ? " needs a value" : " needs " + std::to_string(known->values) + " values");
        // A switch stores an empty list, so has() is true while values() is empty.
        given_[a] = std::move(vals);
    }
}

const std::vector<std::string>& CommandLine::values(const std::string& option) const {
    // Static, so the reference returned for an absent option stays valid.
    static const std::vector<std::string> none;
    auto it = given_.find(option);
    return it == given_.end() ? none : it->second;
}

std::string CommandLine::value(const std::string& option, const std::string& fallback) const {
    const auto& v = values(option);
    return v.empty() ? fallback : v[0];
}

std::string CommandLine::whole(const std::string& option, long long& out, long long lo, long long hi) const {
    const auto& v = values(option);
    if (v.empty()) return "";
    long long n = 0;
    // from_chars stops at the first character it can't use: for 12x, p falls short of the end and
    // the value is refused. A number too big for long long sets ec.
    auto [p, ec] = std::from_chars(v[0].data(), v[0].data() + v[0].size(), n);
    if (ec != std::errc() || p != v[0].data() + v[0].size() || n < lo || n > hi)
        return option + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
               ", got '" + v[0] + "'";
    out = n;
    return "";
}

std::string CommandLine::numbers(const std::string& option, std::vector<float>& out) const {
    std::vector<float> got;
    for (const std::string& s : values(option)) {
        char* end = nullptr;
        float f = std::strtof(s.c_str(), &end);
        // For an empty string strtof leaves end at the terminator too, hence the separate test;
        // inf, nan and an overflowing 1e50 fail isfinite.
        if (s.empty() || *end != '\0' || !std::isfinite(f)) return option + ": '" + s + "' is not a number";
        got.push_back(f);
    }
    if (!got.empty()) out = std::move(got);
    return "";
}

std::string CommandLine::size(const std::string& option, int& w, int& h) const {
    return has(option) ? parse_size(value(option, ""), w, h) : "";
}

std::string CommandLine::language(const std::string& option, Language& out) const {
    return has(option) ? parse_language(value(option, ""), out) : "";
}

int CommandLine::usage_error(const std::string& message) const {
    std::fprintf(stderr, "sixrooms-tool %s: %s\n%s", command_.c_str(), message.c_str(), usage().c_str());
    return 2;
}

}  // namespace sr::tool
