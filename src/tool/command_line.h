// A command's line as sixrooms-tool reads it: the options its row in the
// table of commands (main.cpp) names, each with its number of values, and
// the other words in order. Every fault is a usage error (exit 2) that says
// what is wrong and shows the command's usage.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace sr::tool {

struct OptionSpec {
    const char* name;  // "--camera"
    int values;        // how many words follow it: 0 for a switch
};

class CommandLine {
public:
    // `argv` from the command's name on (argv[0] is "run").
    CommandLine(std::string command, std::string usage, const std::vector<OptionSpec>& options, int argc,
                char** argv);

    const std::string& command() const { return command_; }
    // "usage: sixrooms-tool run [--assets DIR] ...\n"
    std::string usage() const { return "usage: sixrooms-tool " + command_ + " " + usage_ + "\n"; }
    bool help() const { return help_; }
    // The first fault in the line (an unknown option, a missing value), or empty.
    const std::string& fault() const { return fault_; }

    const std::vector<std::string>& words() const { return words_; }
    bool has(const std::string& option) const { return given_.count(option) != 0; }
    // The values of the option's last use, or empty.
    const std::vector<std::string>& values(const std::string& option) const;
    std::string value(const std::string& option, const std::string& fallback) const;

    // Typed values: empty when the option is absent (out unchanged) or good,
    // else what is wrong with it.
    std::string whole(const std::string& option, long long& out, long long lo, long long hi) const;
    std::string numbers(const std::string& option, std::vector<float>& out) const;
    std::string size(const std::string& option, int& w, int& h) const;
    std::string language(const std::string& option, Language& out) const;

    // "sixrooms-tool run: MESSAGE" and the usage on stderr; returns 2.
    int usage_error(const std::string& message) const;

private:
    std::string command_, usage_, fault_;
    bool help_ = false;
    std::vector<std::string> words_;
    std::map<std::string, std::vector<std::string>> given_;
};

}  // namespace sr::tool
