// What every benchmark of ours shares: clocks, medians, a fresh folder, and
// the table row that tools/bench.sh gathers.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace sr::bench {

using Clock = std::chrono::steady_clock;

inline double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

inline double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One line of the table: figure, measured, unit, budget ("-" for none).
inline void row(const std::string& figure, double measured, const char* unit, const std::string& budget) {
    std::printf("row\t%s\t%.4g\t%s\t%s\n", figure.c_str(), measured, unit, budget.c_str());
    std::fflush(stdout);
}

// A new empty folder under the system's temporary folder.
inline std::string fresh_folder(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return tmpl;
}

}  // namespace sr::bench
