#include "platform/sdl/player.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <tuple>
#include <set>
#include <string>
#include <thread>

#include "platform/sdl/audio.h"
#include "platform/sdl/banner.h"
#include "platform/sdl/device.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/log.h"
#include "platform/sdl/persist.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/settings.h"
#include "platform/sdl/text.h"
#include "platform/script.h"
#include "platform/visit_log.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace sr::sdl {

double seconds_since_process_start() {
    static const auto main_entered = std::chrono::steady_clock::now();
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (std::getline(stat, line)) {
        // Field 22, counted after the parenthesised command name.
        size_t close = line.rfind(')');
        if (close != std::string::npos) {
            const char* p = line.c_str() + close + 2;
            for (int field = 3; field < 22 && *p; ++field) {
                p = std::strchr(p, ' ');
                if (!p) break;
                ++p;
            }
            timespec boot{};
            if (p && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
                double start = std::strtod(p, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
                double now = static_cast<double>(boot.tv_sec) + boot.tv_nsec / 1e9;
                if (now >= start) return now - start;
            }
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - main_entered).count();
}

namespace {

std::string find_assets() {
    if (char* base = SDL_GetBasePath()) {
        std::string here = std::string(base) + "assets";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_regular_file(here + "/scenes/Title.yaml", ec)) return here;
    }
    return SIXROOMS_ASSET_DIR;
}

// The largest window whose 16:9 picture, with the banner's band above it
// when there is one, leaves a margin of the desktop free.
void initial_window_size(bool band, int& w, int& h) {
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 720};
    for (double part = 0.9; part > 0.2; part -= 0.05) {
        w = std::max(320, static_cast<int>(std::min(usable.w * part, usable.h * part * 16.0 / 9.0)) / 16 * 16);
        int picture = w * 9 / 16;
        h = picture + (band ? HouseBanner::height_for(w, picture, 1) : 0);
        if (h <= usable.h * 0.9 || w == 320) return;
    }
}

// A GL driver that rasterises on the processor (a machine without a
// graphics card) takes about 90 MB and a thread a core to draw what SDL's
// own 2D renderer draws as fast, so the game draws in software there.
bool cpu_rasterised_gl(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    std::string n = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Renderer* software_renderer(SDL_Window* window) {
    // Drawn straight into the window's own image: SDL would otherwise back
    // it with a GL texture and load the driver after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);  // a system with no image of its own (Wayland)
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* create_renderer(SDL_Window* window, Log& log) {
    // SDL_RENDER_DRIVER is the player's own choice and is left to SDL.
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // No render node at all: no card, and no need to load a driver to ask.
    std::error_code ec;
    if (!chosen && !fs::exists("/dev/dri", ec)) {
        if (SDL_Renderer* r = software_renderer(window)) return r;
    }
#endif
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#ifdef __EMSCRIPTEN__
    chosen = true;  // a page draws with WebGL whatever the browser does underneath
#endif
    if (r && !chosen && cpu_rasterised_gl(r)) {
        SDL_DestroyRenderer(r);  // a window has one renderer at a time
        if (SDL_Renderer* soft = software_renderer(window)) return soft;
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!r) {
        log.info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        r = software_renderer(window);
    }
    return r;
}

// Every clip the scene's scripts and sound sources name.
std::vector<std::string> clips_of(const World& world) {
    struct Clips : FieldVisitor {
        std::set<std::string> names;
        void field(const char*, int&) override {}
        void field(const char*, float&) override {}
        void field(const char*, bool&) override {}
        void field(const char*, std::string&) override {}
        void field(const char*, GameObject*&) override {}
        void field(const char*, Clip& c) override {
            if (!c.empty()) names.insert(c.name);
        }
        void field(const char*, std::vector<GameObject*>&) override {}
        void script_field(const char*, const std::type_info&, Script* (*)(Script*), void (*)(void*, Script*),
                          void*) override {}
    } clips;
    world.for_each_object([&](GameObject& o) {
        if (o.audio() && !o.audio()->clip().empty()) clips.names.insert(o.audio()->clip().name);
        for (const auto& s : o.scripts()) s->fields(clips);
    });
    return {clips.names.begin(), clips.names.end()};
}

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A quit asked for while the loop is busy (a window close, SIGTERM).
bool quit_waiting() {
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

class Game {
public:
    Game(const PlayerOptions& options, const ScriptRegistry& registry, ScreenFit fit)
        : options_(options), registry_(registry), fit_(std::move(fit)) {}
    int run();

private:
#ifdef __EMSCRIPTEN__
    // One frame of the browser's loop: it calls us, we never wait.
    void web_frame();
    std::chrono::steady_clock::time_point web_last_;
    double web_slept_ = 0;  // the sleep the page chose last, real game time
    bool web_drawn_ = false;  // the first picture is on the canvas
#endif
    // Another copy plays on this data folder: said in the window, then the end.
    bool elsewhere_ = false;
    void say_already_running();
    void trace_scene_and_screen();
    int traced_loads_ = -1;
    Rect traced_screen_{-1, -1, -1, -1};
    bool start();
    void handle(const SDL_Event& e);
    void press_at(float x, float y);
    void refit();
    void draw();
    DrawOptions draw_options() const {
        return DrawOptions{hotspots_, banner_.get(), pixels_per_dp(sdl_renderer_.get())};
    }
    float dp() const { return pixels_per_dp(sdl_renderer_.get()); }
    // Idle work, one piece at a time: done now, under way on the picture
    // cache's worker (its end wakes the loop), or none left.
    enum class Idle { did, waiting, none };
    // `light`: only what the workers do, and taking their pictures in.
    Idle idle_work(bool light = false);

    std::vector<std::string> scene_clips_;
    bool preloaded_ = true;
    PlayerOptions options_;
    const ScriptRegistry& registry_;
    ScreenFit fit_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> sdl_renderer_;
    std::unique_ptr<FileLog> log_;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<Store> store_;
    PictureCache::Hold save_due_;  // the store's: a save failed and waits for another try
    std::unique_ptr<HouseBanner> banner_;
    std::unique_ptr<SdlDevice> device_;
    std::unique_ptr<Renderer> renderer_;
    Assets assets_;
    std::unique_ptr<World> world_;

    // The room visit under way, kept so that a killed run can bring it back;
    // on the desktop the title first asks whether to.
    std::unique_ptr<VisitLog> visits_;
    std::optional<Visit> offered_;
    SDL_Rect yes_at_{}, no_at_{};
    void step(double dt);
    void restore(const Visit& visit);
    void draw_restore_card();
    bool answer_restore(float x, float y);

    bool running_ = true;
    bool closed_ = false;  // the player closed the window
    bool redraw_ = true;
    bool hotspots_ = false;
    bool paused_ = false;
    uint64_t drawn_version_ = 0;
    int drawn_banner_ = -1;
    bool first_frame_done_ = false;
    int drawn_loads_ = -1;  // World::loads() at the last draw
    int drawn_w_ = -1, drawn_h_ = -1;
    bool prefetched_ = false;
    std::chrono::steady_clock::time_point resized_at_;
    static constexpr double kResizeRest = 0.25;
};

bool Game::start() {
    DataFolder folder = data_folder();
    const std::string& data = folder.path;
    // A second copy touches nothing of the first's: not its progress, not its log.
    elsewhere_ = !data.empty() && lock_data_folder(data) == FolderLock::elsewhere;
    if (elsewhere_) {
        log_ = std::make_unique<FileLog>("", options_.log_to_stderr);
        std::fprintf(stderr, "sixrooms: already running (another copy uses %s); ending\n", data.c_str());
    } else {
        // Where the log goes when the data folder cannot take it, saying
        // where the data folder is.
        std::string aside = FileLog::fallback_folder();
        log_ = std::make_unique<FileLog>(data.empty() ? "" : data + "sixrooms.log", options_.log_to_stderr,
                                         aside.empty() ? "" : aside + "sixrooms.log",
                                         "the data folder is " + folder.where);
    }
    if (!folder.trouble.empty())
        log_->error("no data folder for progress (" + folder.trouble + "); progress lasts this run only, unless " +
                    (data.empty() ? "a home folder appears" : data + " can be made at a save"));

    assets_.root = options_.assets.empty() ? find_assets() : options_.assets;
    Settings settings = load_settings(assets_.root + "/settings.yaml", *log_);

    int w, h;
    initial_window_size(settings.banner, w, h);
    window_.reset(SDL_CreateWindow("Six Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        std::fprintf(stderr, "sixrooms: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 180);
    sdl_renderer_.reset(create_renderer(window_.get(), *log_));
    if (SDL_RendererInfo info{}; sdl_renderer_ && SDL_GetRendererInfo(sdl_renderer_.get(), &info) == 0)
        log_->info(std::string("drawing with SDL's ") + info.name + " renderer");
    if (!sdl_renderer_) {
        std::fprintf(stderr, "sixrooms: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    if (elsewhere_) {
        say_already_running();
        return false;
    }

    {
        // The sound libraries write their probing to stderr on machines
        // without a sound card; the game prints nothing unless asked.
        int saved = -1;
        if (!options_.log_to_stderr) {
            std::fflush(stderr);
            saved = dup(2);
            int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (null >= 0) dup2(null, 2), close(null);
        }
        audio_ = std::make_unique<MixerAudio>([this](const std::string& clip) { return assets_.clip_file(clip); },
                                              *log_);
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, 2);
            close(saved);
        }
    }
    auto store = std::make_unique<FileStore>(data, *log_, folder.where);
    save_due_ = store->save_due();
    store_ = std::move(store);
    banner_ = std::make_unique<HouseBanner>(*log_, system_language(), BannerPlacement::Band);
    device_ = std::make_unique<SdlDevice>(sdl_renderer_.get(), *log_, banner_.get());
    renderer_ = std::make_unique<Renderer>(sdl_renderer_.get(), assets_, *log_,
                                           data.empty() ? "" : data + "cache/pictures");
    renderer_->pictures().set_stop(quit_waiting);
    renderer_->pictures().set_hold(save_due_);  // no picture takes the room progress needs
    // Half the cores ready pictures in idle time; the rest stay the game's.
    renderer_->pictures().set_max_jobs(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    renderer_->pictures().set_wake([] {
        SDL_Event e{};
        e.type = SDL_USEREVENT;  // ends the loop's wait: a picture is ready
        SDL_PushEvent(&e);
    });
    world_ = std::make_unique<World>(Services{*audio_, *store_, *device_, *banner_, *log_}, registry_, assets_,
                                     settings);
    visits_ = std::make_unique<VisitLog>(data.empty() ? "" : data + "visit.log", *log_, persist_data);
    // A run that died with a room open left its presses: the default start
    // brings that room back (the page at once, the desktop if the player agrees).
    std::optional<Visit> left = options_.scene == "Title" ? visits_->read() : std::nullopt;
#ifdef __EMSCRIPTEN__
    if (left) {
        restore(*left);
        if (world_->loads() > 0) return true;
    }
#else
    offered_ = std::move(left);
#endif
    if (!world_->load_scene(options_.scene)) {
        std::fprintf(stderr, "sixrooms: the scene %s cannot be loaded (see %s)\n", options_.scene.c_str(),
                     options_.log_to_stderr || log_->written_to().empty() ? "the messages above"
                                                                          : log_->written_to().c_str());
        return false;
    }
    return true;
}

void Game::refit() {
    // Scenes fit their camera once when they load; a resized window (or the
    // banner's band arriving) fits it again.
    if (Camera* cam = world_->main_camera()) {
        cam->set_viewport(fit_(device_->screen_width(), device_->screen_height()));
    }
    redraw_ = true;
}

void Game::press_at(float x, float y) {
    DrawOptions o = draw_options();
    if (options_.trace) std::printf("press: %.0f %.0f\n", x / dp(), y / dp());
    if (renderer_->banner_strip(o).contains(x, y)) return;  // the banner takes its own presses
    if (answer_restore(x, y)) return;
    Vec2 at{x, y - static_cast<float>(renderer_->band_height(o))};
    visits_->press(*world_, at);
    world_->press(at);
}

void Game::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger event comes on its own
            press_at(static_cast<float>(e.button.x) * dp(), static_cast<float>(e.button.y) * dp());
            break;
        case SDL_FINGERDOWN: {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(sdl_renderer_.get(), &ow, &oh);
            press_at(e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh));
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            bool alt_enter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if ((k == SDLK_F11 || alt_enter) && !e.key.repeat) {
                bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            } else if (k == SDLK_F1 && !e.key.repeat) {
                hotspots_ = !hotspots_;
                redraw_ = true;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Scaled pictures while the size moves, sharp ones once it rests.
                    renderer_->pictures().set_quick(true);
                    resized_at_ = std::chrono::steady_clock::now();
                    refit();
                    break;
                case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!paused_) audio_->pause_all(paused_ = true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (paused_) audio_->pause_all(paused_ = false);
                    redraw_ = true;
                    break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) audio_->pause_all(paused_ = true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) audio_->pause_all(paused_ = false);
            redraw_ = true;
            break;
        default: break;
    }
}

void Game::draw() {
    // Some window managers (and none at all) resize without a size event;
    // the banner's band arriving shrinks the game's screen too.
    int w = device_->screen_width(), h = device_->screen_height();
    if (w != drawn_w_ || h != drawn_h_) {
        drawn_w_ = w, drawn_h_ = h;
        refit();
    }
    // A scene's first frame has its pictures made side by side, one per
    // core. With a single core, one loaded in plain sight (the game's start,
    // a load without a fade) comes up from half-size drafts of what the disk
    // cache lacks instead, and sharpens in idle time. Under a fade the full
    // pictures are made while the screen is dark, so the fade-in is sharp.
    static const bool one_core = std::thread::hardware_concurrency() < 2;
    bool fresh = one_core && world_->loads() != drawn_loads_ && !world_->fade().active;
    if (fresh) renderer_->pictures().set_draft(true);
    renderer_->draw(*world_, draw_options());
    if (fresh) renderer_->pictures().set_draft(false);
    draw_restore_card();
    if (quit_waiting()) {
        running_ = false;  // a half-made frame is never shown
        return;
    }
    SDL_RenderPresent(sdl_renderer_.get());
    if (world_->loads() != drawn_loads_) {
        // The new scene's first frame shows what it needs and has started its
        // music; what only the old scene showed or played is let go, and the
        // new scene's other views are readied anew.
        renderer_->pictures().forget_undrawn();
        renderer_->texts().forget_undrawn();
        scene_clips_ = clips_of(*world_);
        audio_->forget_idle(scene_clips_);
        preloaded_ = false;
        prefetched_ = false;
#ifdef __GLIBC__
        malloc_trim(0);  // hand the freed pictures back, not just to the heap
#endif
    }
    drawn_loads_ = world_->loads();
    if (drawn_version_ != world_->visual_version()) prefetched_ = false;
    drawn_version_ = world_->visual_version();
    drawn_banner_ = banner_->version();
    redraw_ = false;
    if (!first_frame_done_) {
        first_frame_done_ = true;
        if (options_.bench_first_frame) std::fprintf(stderr, "first-frame %.4f\n", seconds_since_process_start());
        if (options_.exit_after_first_frame) running_ = false;
    }
}

Game::Idle Game::idle_work(bool light) {
    PictureCache& pictures = renderer_->pictures();
    bool minimised = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED;
    // A worker's picture, once done, joins the cache.
    bool sharpened = false;
    if (pictures.finish_job(&sharpened)) {
        if (sharpened) redraw_ = true;
        return Idle::did;
    }
    // The scene's sound effects, so that a first press does not wait for one...
    if (!light && !preloaded_) {
        if (audio_->preload_one(scene_clips_)) return Idle::did;
        preloaded_ = true;
    }
    // ...then fill the disk cache, which frees the pictures waiting to be
    // written (they weigh as much as the textures); not while a fade runs,
    // whose frames must not wait for the encoding...
    if (!light && pictures.pending_writes()) {
        pictures.flush_one();
        return Idle::did;
    }
    if (pictures.can_start()) {
        // ...then make the half-size first pictures sharp on the workers...
        if (pictures.start_sharpen()) return Idle::did;
        // ...then ready the pictures of the other views, the same way (a
        // label is made here).
        if (!prefetched_ && !minimised && !pictures.quick()) {
            if (renderer_->prefetch_one(*world_)) return Idle::did;
            prefetched_ = true;
        }
    }
    return pictures.working() ? Idle::waiting : Idle::none;
}

// What a browser test or a maker watching the terminal needs to know: which
// scene is up and where the game's screen lies, in window units.
void Game::trace_scene_and_screen() {
    if (!options_.trace) return;
    if (world_->loads() != traced_loads_) {
        traced_loads_ = world_->loads();
        std::printf("scene: %s\n", world_->scene_name().c_str());
    }
    if (Camera* cam = world_->main_camera()) {
        const Rect& v = cam->viewport();
        float k = 1.0f / dp();
        float sw = static_cast<float>(device_->screen_width()), sh = static_cast<float>(device_->screen_height());
        Rect screen{v.x * sw * k, (v.y * sh + static_cast<float>(renderer_->band_height(draw_options()))) * k,
                    v.w * sw * k, v.h * sh * k};
        if (!(screen == traced_screen_)) {
            traced_screen_ = screen;
            std::printf("screen: %.1f %.1f %.1f %.1f\n", screen.x, screen.y, screen.w, screen.h);
        }
    }
    std::fflush(stdout);
}

#ifdef __EMSCRIPTEN__
void Game::web_frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    auto now = std::chrono::steady_clock::now();
    // As on the desktop: a stall must not jump the game ahead, a chosen sleep is game time.
    double dt = std::min(std::chrono::duration<double>(now - web_last_).count(), std::max(0.1, web_slept_ + 0.05));
    web_last_ = now;
    step(dt);
    if (renderer_->pictures().quick() &&
        std::chrono::duration<double>(now - resized_at_).count() >= kResizeRest) {
        renderer_->pictures().set_quick(false);
        redraw_ = true;
    }
    bool dirty = redraw_ || world_->visual_version() != drawn_version_ || banner_->version() != drawn_banner_;
    Idle idle = Idle::did;
    if (dirty) {
        draw();
        if (!web_drawn_) {  // the page's loading card gives way to the first picture
            web_drawn_ = true;
            EM_ASM({ if (Module.firstFrame) Module.firstFrame(); });
        }
    } else {
        // Still frames do idle work, a few pieces at most, so the next press is never late.
        auto until = now + std::chrono::milliseconds(8);
        while (std::chrono::steady_clock::now() < until && (idle = idle_work()) == Idle::did) {
        }
    }
    trace_scene_and_screen();
    // Nothing to draw or ready, no fade: the page sleeps until an input event
    // (the shell wakes it) or the next timed sequence's deadline.
    web_slept_ = 0;
    if (!dirty && idle == Idle::none && !world_->fade().active && !renderer_->pictures().quick()) {
        double wait = world_->next_deadline() - world_->time();
        web_slept_ = std::isinf(wait) ? 0 : std::max(wait, 0.0);
        EM_ASM({ if (Module.sleep) Module.sleep($0); }, std::isinf(wait) ? -1.0 : web_slept_ * 1000);
    }
}
#endif

void Game::say_already_running() {
    TextCache texts(sdl_renderer_.get(), assets_.root + "/fonts", *log_);
    const bool jp = system_language() == sr::Language::Japanese;
    const char* words = jp ? "六つの部屋はもう起動しています。\n進行状況を守るため、同時に遊べるのはひとつだけです。"
                           : "Six Rooms is already running.\nOnly one copy plays at a time, so that neither loses the "
                             "other's progress.";
    // Shown until the player closes it, presses, or a few seconds pass.
    const double seconds = options_.idle_seconds >= 0 ? std::min(options_.idle_seconds, 8.0) : 8.0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (bool draw = true;; draw = false) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)
                return;
            if (e.type == SDL_WINDOWEVENT) draw = true;
        }
        if (draw) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdl_renderer_.get(), &w, &h);
            SDL_SetRenderDrawColor(sdl_renderer_.get(), 40, 14, 18, 255);
            SDL_RenderClear(sdl_renderer_.get());
            TextCache::Rendered t =
                texts.get(words, std::max(16, h / 18), true, w * 9 / 10, Align::Centre, SDL_Color{255, 242, 214, 255});
            if (t.texture) {
                SDL_Rect at{(w - t.w) / 2, (h - t.h) / 2, t.w, t.h};
                SDL_RenderCopy(sdl_renderer_.get(), t.texture, nullptr, &at);
            }
            SDL_RenderPresent(sdl_renderer_.get());
            if (options_.trace) std::printf("already running: %s\n", words), std::fflush(stdout);
        }
        if (std::chrono::steady_clock::now() >= until) return;
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

int Game::run() {
    if (!start()) return elsewhere_ ? kAlreadyRunning : 1;
#ifdef __EMSCRIPTEN__
    web_last_ = std::chrono::steady_clock::now();
    emscripten_set_main_loop_arg([](void* g) { static_cast<Game*>(g)->web_frame(); }, this, 0, true);
    return 0;  // not reached: the browser runs the frames from here on
#endif
    using clock = std::chrono::steady_clock;
    const auto started = clock::now();
    auto last = clock::now();
    auto last_present = clock::now() - std::chrono::seconds(1);
    double slept = 0;  // how long the loop chose to wait for a deadline
    // After a drawn frame one more frame runs before the loop rests, so that
    // per-frame scripts catch up with what that frame destroyed or loaded.
    bool settle = false;

    while (running_) {
        bool minimised = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED;
        bool dirty = redraw_ || world_->visual_version() != drawn_version_ || banner_->version() != drawn_banner_;
        bool moving = world_->fade().active || (dirty && !minimised) || settle;

        SDL_Event e;
        int got = 0;
        slept = 0;
        // Events are read before any idle work, so a waiting quit goes first.
        if (moving || (got = SDL_PollEvent(&e)) != 0) {
            if (!got) got = SDL_PollEvent(&e);
            // While a new scene fades in, the workers ready its other views.
            if (!got && world_->fade().active && !world_->fade().out) idle_work(true);
        } else if (idle_work() == Idle::did) {
            got = SDL_PollEvent(&e);
        } else {
            double wait = world_->next_deadline() - world_->time();
            if (renderer_->pictures().quick())
                wait = std::min(wait, kResizeRest - std::chrono::duration<double>(clock::now() - resized_at_).count());
            if (options_.idle_seconds >= 0)
                wait = std::min(wait, options_.idle_seconds - std::chrono::duration<double>(clock::now() - started).count());
            if (std::isinf(wait)) {
                got = SDL_WaitEvent(&e);
            } else {
                wait = std::max(wait, 0.0);
                slept = wait;
                got = SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000)));
            }
        }
        while (got) {
            handle(e);
            got = running_ ? SDL_PollEvent(&e) : 0;
        }
        if (!running_) break;

        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A stall (a dragged window, a debugger) must not jump the game ahead;
        // a wait the loop chose itself is real game time.
        dt = std::min(dt, std::max(0.1, slept + 0.05));
        step(dt);
        if (device_->quit_requested()) break;

        if (renderer_->pictures().quick() &&
            std::chrono::duration<double>(clock::now() - resized_at_).count() >= kResizeRest) {
            renderer_->pictures().set_quick(false);
            redraw_ = true;
        }
        minimised = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED;
        dirty = redraw_ || world_->visual_version() != drawn_version_ || banner_->version() != drawn_banner_;
        settle = false;
        if (dirty && !minimised) {
            // Vsync paces animation where the driver honours it; cap at 60
            // where not (drawing in software has none). A press after a
            // still moment is drawn at once.
            double since = std::chrono::duration<double>(clock::now() - last_present).count();
            if (since < 1.0 / 60) SDL_Delay(static_cast<Uint32>(std::ceil((1.0 / 60 - since) * 1000)));
            draw();
            if (!running_) break;
            last_present = clock::now();
            settle = true;
        }
        trace_scene_and_screen();
        if (options_.idle_seconds >= 0 &&
            std::chrono::duration<double>(clock::now() - started).count() >= options_.idle_seconds)
            break;
        // A minimised window draws nothing: its fades and timers step at 60.
        if (minimised) {
            double since = std::chrono::duration<double>(clock::now() - now).count();
            if (since < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - since) * 1000));
        }
    }
    // Progress that could not be saved gets one last try: the player may
    // have freed the disk meanwhile. Only then does a quit wait for a save.
    if (save_due_ && save_due_->load()) store_->save();
    // A quit the player chose leaves no room to bring back; a kill (a
    // signal's quit) keeps it for the next start.
    if (closed_ || device_->quit_requested()) visits_->discard();
    return 0;
}

void Game::step(double dt) {
    world_->step(dt);
    visits_->observe(*world_);
}

void Game::restore(const Visit& visit) {
    offered_.reset();
    if (!visits_->replay(*world_, visit)) {
        log_->error("the room visit of " + visit.scene + " cannot be replayed; the game starts on the title");
        visits_->discard();
        return;
    }
    if (options_.trace) std::printf("restored: %s, %zu presses\n", visit.scene.c_str(), visit.presses.size());
    redraw_ = true;
}

// The desktop's question on the title: a small card over the picture.
void Game::draw_restore_card() {
    if (!offered_ || world_->scene_name() != "Title") return;
    const bool jp = device_->language() == Language::Japanese;
    SDL_Renderer* r = sdl_renderer_.get();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    int band = renderer_->band_height(draw_options());
    int sh = h - band, side = std::min(w, sh * 16 / 9);  // the picture's width
    int cw = side * 11 / 20, ch = sh * 2 / 5, cx = (w - cw) / 2, cy = band + (sh - ch) / 2;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 140);
    SDL_Rect all{0, band, w, sh};
    SDL_RenderFillRect(r, &all);
    SDL_Rect card{cx, cy, cw, ch};
    SDL_SetRenderDrawColor(r, 0x3a, 0x22, 0x18, 255);
    SDL_RenderFillRect(r, &card);
    SDL_SetRenderDrawColor(r, 0xe8, 0xb0, 0x5c, 255);
    SDL_RenderDrawRect(r, &card);
    const char* words = jp ? "前回の部屋の続きから遊びますか？" : "Carry on in the room you were playing?";
    int px = std::max(12, sh / 20);
    TextCache::Rendered t =
        renderer_->texts().get(words, px, true, cw * 9 / 10, Align::Centre, SDL_Color{255, 233, 196, 255});
    if (t.texture) {
        SDL_Rect at{cx + (cw - t.w) / 2, cy + ch / 5, t.w, t.h};
        SDL_RenderCopy(r, t.texture, nullptr, &at);
    }
    int bw = cw * 2 / 5, bh = ch / 4, by = cy + ch - bh - ch / 8;
    yes_at_ = {cx + cw / 2 - bw - cw / 30, by, bw, bh};
    no_at_ = {cx + cw / 2 + cw / 30, by, bw, bh};
    for (auto [rect, label, lit] : {std::tuple{yes_at_, jp ? "はい" : "Yes", true},
                                    std::tuple{no_at_, jp ? "いいえ" : "No", false}}) {
        SDL_SetRenderDrawColor(r, lit ? 0xf0 : 0xfb, lit ? 0x98 : 0xf0, lit ? 0x40 : 0xdc, 255);
        SDL_RenderFillRect(r, &rect);
        TextCache::Rendered l = renderer_->texts().get(label, px, true, 0, Align::Centre, SDL_Color{0x3a, 0x22, 0x18, 255});
        if (!l.texture) continue;
        SDL_Rect at{rect.x + (rect.w - l.w) / 2, rect.y + (rect.h - l.h) / 2, l.w, l.h};
        SDL_RenderCopy(r, l.texture, nullptr, &at);
    }
}

// While the card shows, it takes every press: yes restores, no forgets.
bool Game::answer_restore(float x, float y) {
    if (!offered_ || world_->scene_name() != "Title") return false;
    SDL_Point p{static_cast<int>(x), static_cast<int>(y)};
    if (SDL_PointInRect(&p, &yes_at_)) {
        Visit v = std::move(*offered_);
        restore(v);
    } else if (SDL_PointInRect(&p, &no_at_)) {
        offered_.reset();
        if (options_.trace) std::printf("restore declined\n");
        redraw_ = true;
    }
    return true;
}

}  // namespace

int play(const PlayerOptions& options, const ScriptRegistry& registry, ScreenFit fit) {
#ifdef __GLIBC__
    // Pictures are megabytes each and come and go with the views: given
    // their own pages, they go back to the system when freed, instead of
    // staying in the heap (the default threshold grows to their size).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sixrooms: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The browser's loop outlives this call: the game stays for the page's life.
    return (new Game(options, registry, std::move(fit)))->run();
#else
    Game game(options, registry, std::move(fit));
    int rc = game.run();
    // What must last is on disk already: progress is saved at each write,
    // the log flushed at each line, cached pictures are whole files or none.
    // The system takes the window, the textures and the sound device down at
    // once; taking them down one by one would keep a quitting player waiting
    // (the sound device alone drains its buffers for tens of milliseconds).
    std::fflush(nullptr);
    std::_Exit(rc);
#endif
}

}  // namespace sr::sdl
