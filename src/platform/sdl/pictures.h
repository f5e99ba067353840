// Pictures as textures, rasterised at the pixel size they are drawn at.
//
// SVG goes through nanosvg (SDL_image) at the exact size, so art is sharp on
// any screen; PNG is taken at its own size and scaled. Rasterising a
// full-screen picture takes tens of milliseconds, so results are also kept on
// disk (QOI, keyed by the source's content hash and the size: it reads back
// about five times faster than PNG) and the next run reads them instead.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/services.h"

namespace sr::sdl {

class PictureCache {
public:
    // `disk_folder` empty: no disk cache.
    PictureCache(SDL_Renderer* renderer, Log& log, std::string disk_folder = {});
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of `file` at w x h pixels. A missing or broken picture
    // gives the checkered placeholder (and one logged error per file).
    // `opaque`: every pixel of it is opaque, so it may be copied unblended.
    SDL_Texture* get(const std::string& file, int w, int h, bool* opaque = nullptr);

    // While on (a window being resized), a picture missing at the asked size
    // is drawn from one it has at another size, scaled, instead of being
    // rasterised for a size that lasts a frame.
    void set_quick(bool on) { quick_ = on; }
    bool quick() const { return quick_; }

    // While on (before the first frame), an SVG that the disk cache does not
    // hold is rasterised at half size and drawn scaled, so the first picture
    // comes up at once; sharpen_one() then makes them sharp one by one.
    void set_draft(bool on) { draft_ = on; }
    // Rasterises one half-size picture at its full size, in place; true when
    // it did one. The game calls it in idle time, so a press or a quit never
    // waits behind sharpening a whole screen.
    bool sharpen_one();

    // Idle work on worker threads, one picture per job and a few jobs at a
    // time (set_max_jobs), so that neither a press nor a quit ever waits for it. `wake` is called on the worker's
    // thread when its picture is done (the game pushes an event to end its
    // wait for events).
    void set_wake(std::function<void()> wake) { wake_ = std::move(wake); }
    // Starts making the next half-size picture sharp; false when none is
    // left (or no job may start now).
    bool start_sharpen();
    // Starts readying `file` at w x h; false when it is held or being
    // readied already (or no job may start now).
    bool start_ready(const std::string& file, int w, int h);
    bool working() const { return !jobs_.empty(); }
    // Whether its renderer is SDL's software one.
    bool software() const { return software_; }
    // Whether another job may start: a few run side by side.
    bool can_start() const { return jobs_.size() < max_jobs_; }
    void set_max_jobs(size_t n) { max_jobs_ = std::max<size_t>(n, 1); }
    // Starts putting `file` at w x h into the disk cache only, holding
    // nothing, so that it is quick to read when it is wanted; false when it
    // is known to be there, held, being made, or no job may start now.
    bool start_warm(const std::string& file, int w, int h);
    bool on_disk(const std::string& file, int w, int h) const;
    // Takes in a worker's picture once it is done; true when it took one.
    // `sharpened`: it replaced a half-size picture, so the screen is redrawn.
    bool finish_job(bool* sharpened = nullptr);

    // Reads or rasterises the pictures not yet held, side by side on up to
    // one thread per core, and holds them as drawn this frame. Not in draft
    // mode (whose half-size pictures get() makes) nor once a quit is asked.
    struct Request {
        std::string file;
        int w = 0, h = 0;
    };
    void load_now(const std::vector<Request>& wanted);

    // Whether the picture at this size is ready (or known to be broken),
    // and whether a worker is making it.
    bool has(const std::string& file, int w, int h) const;
    bool coming(const std::string& file, int w, int h) const {
        return busy_with(key_of(file, std::clamp(w, 1, 8192), std::clamp(h, 1, 8192)));
    }
    size_t budget() const { return budget_; }

    // While `stop` answers true (the player asked to quit), a picture not
    // yet held is not made: get() gives null for it at once.
    void set_stop(std::function<bool()> stop) { stop_ = std::move(stop); }

    // Called once per drawn frame: forgets textures not used for a while
    // once the cache holds more than its budget.
    void end_frame();
    // Called after the first frame of a newly loaded scene: forgets every
    // texture that frame did not draw, so what the old scene alone showed
    // does not stay resident under the budget. Readied pictures go too; the
    // disk cache brings them back quickly.
    void forget_undrawn();
    // Writes one pending rasterised picture to the disk cache; true while
    // more are waiting. The game calls it when it has nothing else to do.
    bool flush_one();
    bool pending_writes() const { return !to_write_.empty(); }

    // The disk cache never costs progress: it writes nothing while `hold`
    // says a progress save is due (one failed: the space is the progress
    // file's), nor when its disk's free space would fall under a margin
    // (kFreeMargin, or a tenth of a small disk). A picture not written is
    // rasterised again next run.
    using Hold = std::shared_ptr<const std::atomic<bool>>;
    void set_hold(Hold hold) { hold_ = std::move(hold); }
    static constexpr uint64_t kFreeMargin = 64u << 20;
    static bool room_for(const std::string& folder, uint64_t bytes, const std::atomic<bool>* hold);

    // Removes the oldest written files of `folder` while it holds more than
    // `most` bytes, down to `down_to`; how many it removed.
    static size_t trim_folder(const std::string& folder, size_t most, size_t down_to);
    static constexpr size_t kDiskRoom = 512u << 20;  // the disk cache's room

    size_t bytes() const { return bytes_; }
    size_t size() const { return textures_.size(); }
    int rasterised() const { return rasterised_; }   // SVGs rendered from source
    int from_disk() const { return from_disk_; }     // read back from the disk cache
    void set_budget(size_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t used = 0;  // frame of last use
        bool draft = false;
        bool opaque = false;
        std::string file;  // a draft's picture and full size, to sharpen it
        int w = 0, h = 0;
    };
    // A picture read or rasterised, on whichever thread.
    struct Loaded {
        SDL_Surface* surface = nullptr;
        bool from_disk = false, rasterised = false, opaque = false;
        std::string write_path;  // where it belongs in the disk cache, if anywhere
        std::string error;
    };
    static Loaded load_picture(const std::string& file, int w, int h, const std::string& disk, bool* drafted);
    // Counts it and queues its disk write; the surface, or null with SDL's error set.
    SDL_Surface* take(Loaded& l);
    SDL_Surface* load_surface(const std::string& file, int w, int h, bool* drafted = nullptr, bool* opaque = nullptr);
    struct Job;
    void run(std::shared_ptr<Job> job);
    SDL_Texture* texture_of(SDL_Surface* s, bool opaque);
    static std::string key_of(const std::string& file, int w, int h);
    SDL_Texture* placeholder();
    std::string disk_path(const std::string& key, int w, int h) const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::string disk_;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_set<std::string> reported_;
    std::unordered_set<std::string> on_disk_;  // keys known to be in the disk cache (or not to be made)
    struct Write {
        std::string path;
        SDL_Surface* surface;
    };
    std::deque<Write> to_write_;
    SDL_Texture* placeholder_ = nullptr;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t budget_ = 80u << 20;  // textures kept; a full-screen picture is 8 MB at 1080p
    int rasterised_ = 0, from_disk_ = 0;
    bool quick_ = false;
    bool draft_ = false;
    bool software_ = false;
    std::function<bool()> stop_;
    std::function<void()> wake_;
    Hold hold_;
    bool busy_with(const std::string& key) const;
    std::vector<std::shared_ptr<Job>> jobs_;
    size_t max_jobs_ = 1;
};

}  // namespace sr::sdl
