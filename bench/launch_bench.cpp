// Start-up, quit, idle CPU and peak memory of the real game process, run the
// way a player runs it (a window on the X display in $DISPLAY), beside a bare
// SDL2 program as the floor. Prints one "row" line per figure for
// tools/bench.sh:  row <TAB> figure <TAB> measured <TAB> unit <TAB> budget
//
//   sixrooms-launch-bench --game BIN --bare BIN --picture SVG
//                         [--runs N] [--idle SECONDS] [--scene NAME]
#include "measure.h"
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using sr::bench::Clock;

namespace {

using sr::bench::median;
using sr::bench::row;
using sr::bench::since;

// A fresh, empty home for the game: no picture cache, no progress.
std::string fresh_home() { return sr::bench::fresh_folder("sixrooms-bench"); }

struct Child {
    pid_t pid = -1;
    int err = -1;  // its stderr
    Clock::time_point started;
    std::string buffered;

    // The wall time from spawn to the first "first-frame" line, or nullopt
    // when the process ends or the timeout passes first.
    std::optional<double> wait_first_frame(double timeout) {
        for (;;) {
            size_t at = buffered.find("first-frame ");
            if (at != std::string::npos && buffered.find('\n', at) != std::string::npos) return since(started);
            double left = timeout - since(started);
            if (left <= 0) return std::nullopt;
            pollfd p{err, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
            char buf[4096];
            ssize_t n = read(err, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            buffered.append(buf, static_cast<size_t>(n));
        }
    }
    // Waits for the exit, killing it after `timeout`; the exit status.
    int reap(double timeout = 10) {
        auto t = Clock::now();
        int status = 0;
        for (;;) {
            pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) break;
            if (since(t) > timeout) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                std::fprintf(stderr, "launch-bench: pid %d did not exit in %.0f s, killed\n", pid, timeout);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        close(err);
        pid = -1;
        return status;
    }
};

Child spawn(const std::vector<std::string>& args, const std::string& home) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    Child c;
    c.err = fds[0];
    c.started = Clock::now();
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], 2);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        if (!home.empty()) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    return c;
}

// One start to the first presented frame, in seconds (negative on failure).
double start_once(const std::vector<std::string>& args, const std::string& home) {
    Child c = spawn(args, home);
    auto t = c.wait_first_frame(20);
    int status = c.reap();
    if (!t || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "launch-bench: %s gave no first frame (status %d): %s\n", args[0].c_str(), status,
                     c.buffered.c_str());
        return -1;
    }
    return *t;
}

// CPU time of every thread of the process so far, in seconds.
double cpu_seconds(pid_t pid) {
    // schedstat counts nanoseconds per thread; stat's ticks are only 10 ms.
    double total = 0;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(tasks.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream f(tasks + "/" + e->d_name + "/schedstat");
            double ns = 0;
            if (f >> ns) total += ns / 1e9;
        }
        closedir(d);
    }
    return total;
}

long vm_hwm_kb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct IdleFigures {
    double cpu = -1;
    long hwm_kb = -1;
};

// The game started on `scene`, left alone for `idle` seconds. The first
// second after the first frame is left out (the music starts); the last
// seconds too, so the window ends before the exit.
IdleFigures idle_on(const std::string& game, const std::string& scene, double idle, const std::string& home) {
    IdleFigures out;
    Child ch = spawn({game, "--scene", scene, "--bench-first-frame", "--bench-idle", std::to_string(idle)}, home);
    if (!ch.wait_first_frame(20)) {
        ch.reap(0);
        return out;
    }
    auto t_ff = Clock::now();
    auto at = [&](double s) {
        return t_ff + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    auto sample_until = [&](Clock::time_point end) {
        while (Clock::now() < end) {
            out.hwm_kb = std::max(out.hwm_kb, vm_hwm_kb(ch.pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    double window = std::max(1.0, idle - 3);
    sample_until(at(1));
    double c0 = cpu_seconds(ch.pid);
    auto w0 = Clock::now();
    sample_until(at(1 + window));
    out.cpu = 100 * (cpu_seconds(ch.pid) - c0) / since(w0);
    for (int i = 0; i < 60; ++i) {  // until it goes by itself
        long v = vm_hwm_kb(ch.pid);
        if (v < 0) break;
        out.hwm_kb = std::max(out.hwm_kb, v);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ch.reap(idle + 5);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game, bare, picture, scene = "Room1";
    int runs = 5;
    double idle = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--game") game = v;
        else if (a == "--bare") bare = v;
        else if (a == "--picture") picture = v;
        else if (a == "--runs") runs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--idle") idle = std::atof(v.c_str());
        else if (a == "--scene") scene = v;
    }
    if (game.empty() || bare.empty() || picture.empty() || !std::getenv("DISPLAY")) {
        std::fputs("usage: DISPLAY=:N sixrooms-launch-bench --game BIN --bare BIN --picture SVG "
                   "[--runs N] [--idle SECONDS] [--scene NAME]\n", stderr);
        return 2;
    }
    std::vector<std::string> homes;
    auto home = [&] {
        homes.push_back(fresh_home());
        return homes.back();
    };
    const std::vector<std::string> first_frame = {game, "--bench-first-frame", "--bench-exit-after-first-frame"};

    // Start-up: cold (an empty home, so every picture is rasterised) then
    // warm (the same home again), with the bare program run in between so
    // all three see the same machine.
    std::vector<double> cold, warm, floor;
    for (int i = 0; i < runs; ++i) {
        std::string h = home();
        cold.push_back(start_once(first_frame, h));
        floor.push_back(start_once({bare, picture}, h));
        warm.push_back(start_once(first_frame, h));
    }
    double c = median(cold), w = median(warm), f = median(floor);
    row("start-up, cold picture cache", c, "s", "0.3");
    row("start-up, warm picture cache", w, "s", "0.3");
    row("start-up, bare SDL2 program (floor)", f, "s", "-");
    row("start-up cold / bare SDL2", c / f, "x", "-");
    row("start-up warm / bare SDL2", w / f, "x", "-");

    // Quit: SIGTERM (SDL turns it into SDL_QUIT, as a window close does) to
    // the process gone, while the game sits idle on the title.
    std::vector<double> quits;
    std::string warm_home = homes.front();
    for (int i = 0; i < runs; ++i) {
        Child ch = spawn({game, "--bench-first-frame"}, warm_home);
        if (!ch.wait_first_frame(20)) {
            ch.reap(0);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        auto t = Clock::now();
        kill(ch.pid, SIGTERM);
        ch.reap(5);
        quits.push_back(since(t));
    }
    row("quit, SIGTERM to process exit", median(quits), "s", "0.2");

    // The same in every scene, on a cold picture cache while idle time is
    // still rasterising and writing pictures: a quit waits for none of it.
    for (const char* where : {"Title", "RoomSelect", "Room1OP", "Room1"}) {
        std::vector<double> busy;
        for (int i = 0; i < runs; ++i) {
            std::string h = home();
            Child ch = spawn({game, "--scene", where, "--bench-first-frame"}, h);
            if (!ch.wait_first_frame(20)) {
                ch.reap(0);
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            auto t = Clock::now();
            kill(ch.pid, SIGTERM);
            ch.reap(5);
            busy.push_back(since(t));
        }
        row(std::string("quit in ") + where + ", cache being filled", median(busy), "s", "0.2");
    }

    // Idle CPU and peak memory on a still room view, twice in one new home:
    // the first visit (pictures rasterised, the disk cache filled in idle
    // time) and the steady state of every later visit.
    std::string room_home = home();
    IdleFigures first = idle_on(game, scene, idle, room_home);
    IdleFigures later = idle_on(game, scene, idle, room_home);
    row("idle CPU on " + scene + " (% of one core)", later.cpu, "%", "1");
    row("idle CPU on " + scene + ", first visit (cache being filled)", first.cpu, "%", "-");
    row("peak resident memory (VmHWM) in " + scene, later.hwm_kb / 1024.0, "MB", "160");
    row("peak resident memory in " + scene + ", first visit", first.hwm_kb / 1024.0, "MB", "-");

    for (auto& h : homes) {
        std::error_code ec;
        fs::remove_all(h, ec);
    }
    return 0;
}
