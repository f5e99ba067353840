#include "platform/sdl/pictures.h"

#include "platform/sdl/persist.h"
#include "platform/sdl/qoi.h"

#include <SDL_image.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace sr::sdl {

namespace {

// Fixed so a size key never collides with a file name.
std::string size_key(const std::string& file, int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h) + ":" + file;
}

bool ends_with(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && SDL_strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

// Renderers draw ARGB8888 without converting it at every copy, and an
// opaque picture is copied without blending; both are settled once, on the
// thread that loads the picture.
SDL_Surface* native(SDL_Surface* s, bool* opaque) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) return nullptr;
        s = c;
    }
    Uint32 alpha = 0xff000000u;
    for (int y = 0; y < s->h && alpha; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) alpha &= row[x];
        alpha &= 0xff000000u;
    }
    *opaque = alpha == 0xff000000u;
    return s;
}

uint64_t fnv1a(const std::string& data) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Log& log, std::string disk_folder)
    : renderer_(renderer), log_(log), disk_(std::move(disk_folder)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    if (!disk_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(disk_, ec);
        if (ec) {
            log_.info("picture cache folder " + disk_ + " unusable (" + ec.message() + "); rasterising every run");
            disk_.clear();
        }
    }
#ifndef __EMSCRIPTEN__
    // Every window size and every change of the art adds files; the oldest
    // go once the folder outgrows its room, off the game's thread.
    if (!disk_.empty()) std::thread([folder = disk_] { trim_folder(folder, kDiskRoom, kDiskRoom * 3 / 4); }).detach();
#endif
}

size_t PictureCache::trim_folder(const std::string& folder, size_t most, size_t down_to) {
    namespace fs = std::filesystem;
    struct File {
        fs::file_time_type written;
        size_t bytes;
        fs::path path;
    };
    std::vector<File> files;
    size_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        File f{it->last_write_time(e2), static_cast<size_t>(it->file_size(e2)), it->path()};
        if (e2) continue;
        total += f.bytes;
        files.push_back(std::move(f));
    }
    if (total <= most) return 0;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
    size_t removed = 0;
    for (const File& f : files) {
        if (total <= down_to) break;
        std::error_code e2;
        if (fs::remove(f.path, e2)) {
            total -= f.bytes;
            ++removed;
        }
    }
    return removed;
}

struct PictureCache::Job {
    std::string file, key;
    int w = 0, h = 0;
    bool sharpen = false;
    bool warm = false;  // only into the disk cache: nothing is held
    std::function<void()> wake;
    std::mutex m;  // guards what follows
    bool done = false, abandoned = false;
    Loaded result;
};

PictureCache::~PictureCache() {
    for (auto& job : jobs_) {
        // The worker frees its own picture when it finds itself abandoned.
        std::lock_guard<std::mutex> lock(job->m);
        job->abandoned = true;
        if (job->done && job->result.surface) SDL_FreeSurface(job->result.surface);
    }
    // Pictures not yet written are dropped, not written now: a quit never
    // waits for idle work, and the next run rasterises them again.
    for (Write& w : to_write_) SDL_FreeSurface(w.surface);
    for (auto& [k, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

namespace {

std::string disk_file(const std::string& folder, const std::string& key, int w, int h) {
    return folder + "/" + key + "-" + std::to_string(w) + "x" + std::to_string(h) + ".qoi";
}

// The disk cache's name for a picture's source text.
std::string content_key(const std::string& data) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(fnv1a(data)));
    return buf;
}

// A whole file or none: a killed write leaves only a .tmp. Nothing is
// written without room for it (PictureCache::room_for).
void write_cached(SDL_Surface* s, const std::string& path, const PictureCache::Hold& hold) {
    std::string folder = path.substr(0, path.rfind('/'));
    if (!PictureCache::room_for(folder, static_cast<uint64_t>(s->w) * s->h * 4, hold.get())) return;
    std::string tmp = path + ".tmp";
    if (save_qoi(s, tmp)) {
        std::rename(tmp.c_str(), path.c_str());
        persist_data();
    } else {
        std::remove(tmp.c_str());
    }
}

}  // namespace

std::string PictureCache::disk_path(const std::string& key, int w, int h) const { return disk_file(disk_, key, w, h); }

PictureCache::Loaded PictureCache::load_picture(const std::string& file, int w, int h, const std::string& disk,
                                                bool* drafted) {
    Loaded out;
    auto fail = [&](const char* why) {
        out.error = why ? why : SDL_GetError();
        return out;
    };
    if (!ends_with(file, ".svg")) {
        SDL_Surface* s = IMG_Load(file.c_str());
        out.surface = s ? native(s, &out.opaque) : nullptr;
        return out.surface ? out : fail(nullptr);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("no such file");
    std::string data{std::istreambuf_iterator<char>(in), {}};
    // nanosvg draws a cut-off file as nothing at all; call that broken.
    if (data.find("<svg") == std::string::npos || data.find("</svg>") == std::string::npos)
        return fail("not a whole SVG file");
    std::string key;
    if (!disk.empty()) {
        key = content_key(data);
        if (SDL_Surface* s = load_qoi(disk_file(disk, key, w, h), SDL_PIXELFORMAT_ARGB8888, &out.opaque)) {
            if (s->w == w && s->h == h) {
                out.surface = s;
                out.from_disk = true;
                if (drafted) *drafted = false;
                return out;
            }
            SDL_FreeSurface(s);  // not ours: rasterise afresh and replace it
        }
    }
    if (drafted && *drafted) {
        // A quarter of the pixels: about a quarter of the rasterising time.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        key.clear();  // never cache a draft on disk
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!rw) return fail(nullptr);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return fail(nullptr);
    out.rasterised = true;
    if (s->w != w || s->h != h) {
        // nanosvg keeps the viewBox aspect; stretch the odd pixel so the
        // cached picture has exactly the asked size.
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (exact) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(s, nullptr, exact, nullptr);
            SDL_FreeSurface(s);
            s = exact;
        }
    }
    out.surface = native(s, &out.opaque);
    if (!out.surface) return fail(nullptr);
    if (!key.empty()) out.write_path = disk_file(disk, key, w, h);
    return out;
}

SDL_Surface* PictureCache::load_surface(const std::string& file, int w, int h, bool* drafted, bool* opaque) {
    Loaded l = load_picture(file, w, h, disk_, drafted);
    if (opaque) *opaque = l.opaque;
    return take(l);
}

SDL_Surface* PictureCache::take(Loaded& l) {
    if (!l.surface) {
        SDL_SetError("%s", l.error.c_str());
        return nullptr;
    }
    if (l.from_disk) ++from_disk_;
    if (l.rasterised) ++rasterised_;
    if (!l.write_path.empty()) {
        // Written later, when the game is idle: encoding costs as much as rasterising.
        l.surface->refcount++;
        to_write_.push_back({l.write_path, l.surface});
    }
    return l.surface;
}

bool PictureCache::flush_one() {
    if (to_write_.empty()) return false;
    Write w = to_write_.front();
    to_write_.pop_front();
    write_cached(w.surface, w.path, hold_);
    SDL_FreeSurface(w.surface);
    return !to_write_.empty();
}

SDL_Texture* PictureCache::texture_of(SDL_Surface* s, bool opaque) {
    SDL_Texture* t = nullptr;
    if (software_ && opaque && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The window's own layout: an opaque picture is then copied row by
        // row, at three times the speed of a copy that drops the alpha.
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) SDL_DestroyTexture(t), t = nullptr;
    }
    if (!t) t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

namespace {
bool cached_qoi(const std::string& file, int w, int h, const std::string& disk, std::vector<unsigned char>& qoi);
}  // namespace

bool PictureCache::busy_with(const std::string& key) const {
    for (const auto& job : jobs_)
        if (job->key == key) return true;
    return false;
}

void PictureCache::run(std::shared_ptr<Job> job) {
    job->wake = wake_;
    jobs_.push_back(job);
    std::string disk = disk_;
    auto work = [job, disk, hold = hold_] {
        Loaded l;
        if (job->warm) {
            // Written here, off the game's thread: a full screen takes tens
            // of milliseconds to encode. What is there already is left as it is.
            std::vector<unsigned char> there;
            if (!cached_qoi(job->file, job->w, job->h, disk, there)) {
                l = load_picture(job->file, job->w, job->h, disk, nullptr);
                if (l.surface && !l.write_path.empty()) write_cached(l.surface, l.write_path, hold);
                if (l.surface) SDL_FreeSurface(l.surface);
                l.surface = nullptr;
                l.write_path.clear();
            }
        } else {
            l = load_picture(job->file, job->w, job->h, disk, nullptr);
        }
        std::lock_guard<std::mutex> lock(job->m);
        if (job->abandoned) {
            if (l.surface) SDL_FreeSurface(l.surface);
            return;
        }
        job->result = std::move(l);
        job->done = true;
        if (job->wake) job->wake();
    };
#ifdef __EMSCRIPTEN__
    work();  // a page has no threads: the idle frame does the job itself
#else
    std::thread(std::move(work)).detach();
#endif
}

bool PictureCache::start_sharpen() {
    if (!can_start()) return false;
    for (auto& [k, e] : textures_) {
        if (!e.draft || busy_with(k)) continue;
        auto job = std::make_shared<Job>();
        job->file = e.file, job->key = k, job->w = e.w, job->h = e.h, job->sharpen = true;
        run(std::move(job));
        return true;
    }
    return false;
}

bool PictureCache::start_ready(const std::string& file, int w, int h) {
    if (!can_start() || has(file, w, h)) return false;
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    std::string key = key_of(file, w, h);
    if (busy_with(key)) return false;
    auto job = std::make_shared<Job>();
    job->file = file, job->w = w, job->h = h;
    job->key = std::move(key);
    run(std::move(job));
    return true;
}

bool PictureCache::room_for(const std::string& folder, uint64_t bytes, const std::atomic<bool>* hold) {
    if (hold && hold->load()) return false;
    struct statvfs v {};
    if (::statvfs(folder.c_str(), &v) != 0) return true;  // cannot tell: the write itself will say
    const uint64_t block = v.f_frsize ? v.f_frsize : v.f_bsize;
    const uint64_t total = static_cast<uint64_t>(v.f_blocks) * block, free = static_cast<uint64_t>(v.f_bavail) * block;
    const uint64_t margin = std::min<uint64_t>(kFreeMargin, total / 10);
    return free > margin + bytes;
}

bool PictureCache::start_warm(const std::string& file, int w, int h) {
    if (disk_.empty() || !ends_with(file, ".svg") || !can_start()) return false;
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    // Rasterising only to find no room to keep it would be work for nothing.
    if (!room_for(disk_, static_cast<uint64_t>(w) * h * 4, hold_.get())) return false;
    std::string key = key_of(file, w, h);
    if (on_disk_.count(key) || textures_.count(key) || busy_with(key)) return false;
    auto job = std::make_shared<Job>();
    job->file = file, job->w = w, job->h = h, job->warm = true;
    job->key = std::move(key);
    run(std::move(job));
    return true;
}

bool PictureCache::on_disk(const std::string& file, int w, int h) const {
    return on_disk_.count(key_of(file, std::clamp(w, 1, 8192), std::clamp(h, 1, 8192))) > 0;
}

bool PictureCache::finish_job(bool* sharpened) {
    if (sharpened) *sharpened = false;
    auto done = std::find_if(jobs_.begin(), jobs_.end(), [](const std::shared_ptr<Job>& j) {
        std::lock_guard<std::mutex> lock(j->m);
        return j->done;
    });
    if (done == jobs_.end()) return false;
    std::shared_ptr<Job> job = std::move(*done);
    jobs_.erase(done);
    if (job->warm) {
        on_disk_.insert(job->key);  // or it cannot be made: either way, not tried again
        return true;
    }
    on_disk_.insert(job->key);
    SDL_Surface* s = take(job->result);
    SDL_Texture* t = s ? texture_of(s, job->result.opaque) : nullptr;
    size_t bytes = s ? static_cast<size_t>(s->w) * s->h * 4 : 0;
    if (s) SDL_FreeSurface(s);
    auto it = textures_.find(job->key);
    if (job->sharpen) {
        if (it != textures_.end() && it->second.draft) {
            Entry& e = it->second;
            e.draft = false;  // sharp now, or left as it is if that failed
            if (t) {
                SDL_DestroyTexture(e.texture);
                bytes_ -= e.bytes;
                e.texture = t;
                e.opaque = job->result.opaque;
                e.bytes = bytes;
                bytes_ += bytes;
                if (sharpened) *sharpened = true;
                return true;
            }
        }
    } else if (it == textures_.end()) {
        Entry e;
        e.texture = t;
        e.opaque = job->result.opaque;
        e.bytes = t ? bytes : 0;
        e.used = frame_ > 1 ? frame_ - 1 : 0;  // readied, not yet drawn: the first to go if room is short
        if (!t && reported_.insert(job->file).second)
            log_.error("picture " + job->file + " cannot be drawn: " + job->result.error);
        bytes_ += e.bytes;
        textures_[job->key] = e;
        return true;
    }
    if (t) SDL_DestroyTexture(t);  // drawn meanwhile, or gone
    return true;
}

SDL_Texture* PictureCache::placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * (s->pitch / 4) + x] = ((x / 2 + y / 2) % 2) ? SDL_MapRGBA(s->format, 0, 0, 0, 255)
                                                                : SDL_MapRGBA(s->format, 255, 0, 255, 255);
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    return placeholder_;
}

std::string PictureCache::key_of(const std::string& file, int w, int h) {
    return ends_with(file, ".svg") ? size_key(file, w, h) : size_key(file, 0, 0);
}

namespace {

// Where the disk cache holds this SVG at this size, its QOI file's bytes.
bool cached_qoi(const std::string& file, int w, int h, const std::string& disk, std::vector<unsigned char>& qoi) {
    if (disk.empty() || !ends_with(file, ".svg")) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string data{std::istreambuf_iterator<char>(in), {}};
    int qw = 0, qh = 0;
    return read_qoi(disk_file(disk, content_key(data), w, h), qoi, &qw, &qh) && qw == w && qh == h;
}

template <class F>
void side_by_side(size_t n, F&& job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < n;) job(i);
    };
#ifdef __EMSCRIPTEN__
    work();  // a page has no threads
#else
    size_t threads = std::min<size_t>({n, std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
#endif
}

}  // namespace

void PictureCache::load_now(const std::vector<Request>& wanted) {
    if (draft_ || (stop_ && stop_())) return;
    std::vector<Request> todo;
    std::unordered_set<std::string> seen;
    for (Request r : wanted) {
        r.w = std::clamp(r.w, 1, 8192);
        r.h = std::clamp(r.h, 1, 8192);
        std::string k = key_of(r.file, r.w, r.h);
        if (!textures_.count(k) && seen.insert(k).second) todo.push_back(std::move(r));
    }
    if (todo.empty()) return;
    const size_t n = todo.size();
    std::string disk = disk_;

    // Drawing in software, what the disk cache holds is decoded straight
    // into its texture's own memory: copying decoded pictures into textures,
    // one after another on this thread, cost as much as all the decoding.
    // (A GL texture made to be written this way keeps a second copy.)
    std::vector<std::vector<unsigned char>> qoi(n);
    if (software_) side_by_side(n, [&](size_t i) { cached_qoi(todo[i].file, todo[i].w, todo[i].h, disk, qoi[i]); });
    struct Target {
        SDL_Texture* texture = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        bool decoded = false, opaque = false;
    };
    std::vector<Target> into(n);
    for (size_t i = 0; i < n; ++i) {
        if (qoi[i].empty()) continue;
        Target& t = into[i];
        // ARGB8888 pixels fill either layout: in RGB888 the alpha byte is unused.
        t.texture = SDL_CreateTexture(renderer_, qoi_opaque(qoi[i]) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, todo[i].w, todo[i].h);
        if (t.texture && SDL_LockTexture(t.texture, nullptr, &t.pixels, &t.pitch) != 0) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
    }
    // A band of rows a task, so that one full-screen picture is read on
    // every core; a picture not on disk is rasterised by one task.
    struct Task {
        size_t picture;
        int band;  // -1: the whole picture, made afresh
        bool ok = false, opaque = true;
    };
    std::vector<Task> tasks;
    for (size_t i = 0; i < n; ++i) {
        int bands = into[i].texture ? qoi_bands(qoi[i]) : 0;
        if (bands <= 0) tasks.push_back({i, -1});
        for (int b = 0; b < bands; ++b) tasks.push_back({i, b});
    }
    side_by_side(tasks.size(), [&](size_t k) {
        Task& task = tasks[k];
        if (task.band < 0) return;
        const Target& t = into[task.picture];
        task.ok = decode_qoi_band(qoi[task.picture], task.band, t.pixels, t.pitch, SDL_PIXELFORMAT_ARGB8888,
                                  &task.opaque);
    });
    for (size_t i = 0; i < n; ++i) into[i].decoded = into[i].opaque = into[i].texture != nullptr;
    for (const Task& task : tasks) {
        Target& t = into[task.picture];
        t.decoded = t.decoded && task.band >= 0 && task.ok;
        t.opaque = t.opaque && task.opaque;
    }
    qoi.clear();
    // What the disk did not give (absent, or damaged) is made afresh.
    std::vector<Loaded> out(n);
    std::vector<size_t> afresh;
    for (size_t i = 0; i < n; ++i)
        if (!into[i].decoded) afresh.push_back(i);
    side_by_side(afresh.size(), [&](size_t k) {
        size_t i = afresh[k];
        out[i] = load_picture(todo[i].file, todo[i].w, todo[i].h, disk, nullptr);
    });

    for (size_t i = 0; i < n; ++i) {
        Entry e;
        e.used = frame_;
        Target& t = into[i];
        if (t.texture) {
            SDL_UnlockTexture(t.texture);
            if (!t.decoded) SDL_DestroyTexture(t.texture), t.texture = nullptr;
        }
        if (t.texture) {
            ++from_disk_;
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            e.texture = t.texture;
            e.opaque = t.opaque;
            e.bytes = static_cast<size_t>(todo[i].w) * todo[i].h * 4;
        } else {
            e.opaque = out[i].opaque;
            std::string error = out[i].error;
            if (SDL_Surface* s = take(out[i])) {
                e.texture = texture_of(s, e.opaque);
                e.bytes = e.texture ? static_cast<size_t>(s->w) * s->h * 4 : 0;
                SDL_FreeSurface(s);
            }
            if (!e.texture && reported_.insert(todo[i].file).second)
                log_.error("picture " + todo[i].file + " cannot be drawn: " + (error.empty() ? SDL_GetError() : error));
        }
        bytes_ += e.bytes;
        std::string key = key_of(todo[i].file, todo[i].w, todo[i].h);
        on_disk_.insert(key);  // read from it, on its way there, or never to be made
        textures_[std::move(key)] = e;
    }
}

bool PictureCache::has(const std::string& file, int w, int h) const {
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    return textures_.count(ends_with(file, ".svg") ? size_key(file, w, h) : size_key(file, 0, 0)) > 0;
}

SDL_Texture* PictureCache::get(const std::string& file, int w, int h, bool* opaque) {
    if (opaque) *opaque = false;
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    // PNGs have one size of their own; SVGs one per drawn size.
    bool svg = ends_with(file, ".svg");
    std::string k = svg ? size_key(file, w, h) : size_key(file, 0, 0);
    auto it = textures_.find(k);
    if (it != textures_.end()) {
        it->second.used = frame_;
        if (opaque && it->second.texture) *opaque = it->second.opaque;
        return it->second.texture ? it->second.texture : placeholder();
    }
    if (quick_ && svg) {
        std::string tail = ":" + file;
        for (auto& [key, other] : textures_)
            if (other.texture && key.size() > tail.size() &&
                key.compare(key.size() - tail.size(), tail.size(), tail) == 0) {
                other.used = frame_;
                if (opaque) *opaque = other.opaque;
                return other.texture;
            }
    }
    if (stop_ && stop_()) return nullptr;
    Entry e;
    e.used = frame_;
    bool drafted = draft_ && svg;
    if (SDL_Surface* s = load_surface(file, w, h, &drafted, &e.opaque)) {
        e.draft = drafted && (s->w != w || s->h != h);
        if (e.draft) e.file = file, e.w = w, e.h = h;
        e.texture = texture_of(s, e.opaque);
        e.bytes = static_cast<size_t>(s->w) * s->h * 4;
        SDL_FreeSurface(s);
    }
    if (!e.texture) {
        e.bytes = 0;
        if (reported_.insert(file).second) log_.error("picture " + file + " cannot be drawn: " + IMG_GetError());
    }
    bytes_ += e.bytes;
    textures_[k] = e;
    if (opaque && e.texture) *opaque = e.opaque;
    return e.texture ? e.texture : placeholder();
}

bool PictureCache::sharpen_one() {
    for (auto& [k, e] : textures_) {
        if (!e.draft) continue;
        bool opaque = false;
        SDL_Surface* s = load_surface(e.file, e.w, e.h, nullptr, &opaque);
        SDL_Texture* t = s ? texture_of(s, opaque) : nullptr;
        if (s) SDL_FreeSurface(s);
        e.draft = false;  // sharp now, or left as it is if that failed
        if (!t) return true;
        SDL_DestroyTexture(e.texture);
        bytes_ -= e.bytes;
        e.texture = t;
        e.opaque = opaque;
        e.bytes = static_cast<size_t>(e.w) * e.h * 4;
        bytes_ += e.bytes;
        return true;
    }
    return false;
}

void PictureCache::end_frame() {
    if (bytes_ > budget_) {
        // Oldest first, never what this frame drew.
        std::vector<std::pair<uint64_t, std::string>> by_age;
        for (auto& [k, e] : textures_)
            if (e.used < frame_ && e.texture) by_age.push_back({e.used, k});
        std::sort(by_age.begin(), by_age.end());
        for (auto& [used, k] : by_age) {
            if (bytes_ <= budget_ * 3 / 4) break;
            Entry& e = textures_[k];
            SDL_DestroyTexture(e.texture);
            bytes_ -= e.bytes;
            textures_.erase(k);
        }
    }
    ++frame_;
}

void PictureCache::forget_undrawn() {
    uint64_t drawn = frame_ - 1;  // end_frame() has moved past the frame just drawn
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& e = it->second;
        if (e.texture && e.used < drawn) {
            SDL_DestroyTexture(e.texture);
            bytes_ -= e.bytes;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sr::sdl
