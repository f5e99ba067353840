// The presses of the room visit under way, kept in a small file as they
// happen, so that a room can be brought back as it was when the program
// died with it open (a browser that discarded the tab, a crash, a kill).
// The room is rebuilt by loading it afresh and replaying those presses on
// the world's own clock, at the times they came, before anything is drawn;
// the scripts are deterministic, so the same presses make the same room.
//
// Presses are kept in the 1920 x 1080 reference frame of the picture, so a
// window of another size replays them where they belong. Only room scenes
// are logged; any other scene ends the visit and the file goes. A log that
// cannot be read whole is ignored (and said in the log), never half-played.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/types.h"

namespace sr {

class World;

struct Visit {
    struct Press {
        double t = 0;  // seconds since the room was put on screen
        Vec2 at;       // reference pixels of the picture
    };
    std::string scene;
    std::vector<Press> presses;
};

class VisitLog {
public:
    // More presses than any room takes, far less than a disk minds.
    static constexpr size_t kMaxPresses = 5000;
    static constexpr long kMaxBytes = 256 * 1024;

    // `path` empty: keeps nothing (no data folder). `saved` runs after each
    // write (the page copies its folder to the browser's storage).
    VisitLog(std::string path, Log& log, void (*saved)() = nullptr) : path_(std::move(path)), log_(log), saved_(saved) {}

    // Room scenes: "Room" and a number.
    static bool is_room(const std::string& scene);

    // The visit left by the last run, if the file holds a whole one.
    std::optional<Visit> read() const;
    // Parses a log's text; why it was refused in `why`.
    static std::optional<Visit> parse(const std::string& text, std::string* why = nullptr);

    // After each step: a room just put on screen starts a visit, any other
    // scene ends it.
    void observe(const World& world);
    // A press about to be given to the world, in its screen pixels.
    void press(const World& world, Vec2 screen);
    // Loads the visit's room and plays its presses on the world's clock in
    // 1/60 s frames, then lets what they started run out (a fade, waits);
    // what is replayed is logged again. False when the room cannot be loaded.
    bool replay(World& world, const Visit& visit);
    // The visit is over for good (a clean quit, a restore declined).
    void discard();

    bool recording() const { return recording_; }

private:
    void write(const std::string& text, bool append);

    std::string path_;
    Log& log_;
    void (*saved_)();
    int seen_loads_ = -1;
    bool recording_ = false;
    double since_ = 0;
    size_t count_ = 0;
};

}  // namespace sr
