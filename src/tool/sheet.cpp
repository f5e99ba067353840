// sheet: every view of a room on one contact sheet, each a small render
// placed where it lies on the grid of views and labelled with its name. With
// a scenario, one more row after each press that changed a thing: the views
// that show the things it changed, so a person sees at once whether they agree.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/program.h"
#include "platform/sdl/renderer.h"
#include "platform/world.h"
#include "rooms/game.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/scenario.h"
#include "tool/things.h"

namespace fs = std::filesystem;

namespace sr::tool {

namespace {

constexpr int kCellW = 384, kCellH = 216;  // a fifth of the reference screen
constexpr int kBand = 20;                  // a label's height
constexpr int kGap = 4;

int fail(const std::string& why) {
    std::fprintf(stderr, "sixrooms-tool sheet: %s\n", why.c_str());
    return 1;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Draws views of a world one after another into one small picture, with one
// renderer, so each picture is rasterised once for the whole sheet.
class ViewDrawer {
public:
    ViewDrawer(const Assets& assets, Log& log)
        : cell_(SDL_CreateRGBSurfaceWithFormat(0, kCellW, kCellH, 32, SDL_PIXELFORMAT_RGBA32)),
          r_(cell_ ? SDL_CreateSoftwareRenderer(cell_.get()) : nullptr),
          drawer_(r_ ? std::make_unique<sdl::Renderer>(r_, assets, log, std::string(), cell_.get()) : nullptr) {}
    ~ViewDrawer() {
        drawer_.reset();
        if (r_) SDL_DestroyRenderer(r_);
    }
    bool ok() const { return drawer_ != nullptr; }

    // The view as the player sees it there; the camera goes back where it was.
    SDL_Surface* view(World& w, ViewCell cell) {
        sr::Camera* cam = w.main_camera();
        if (!cam) return nullptr;
        GameObject& o = cam->object();
        Vec3 local = o.local_position(), at = o.world_position();
        Vec2 c = cell.centre();
        o.set_local_position(local + Vec3{c.x - at.x, c.y - at.y, 0});
        drawer_->draw(w);
        SDL_RenderPresent(r_);
        o.set_local_position(local);
        return cell_.get();
    }

private:
    Surface cell_;
    SDL_Renderer* r_;
    std::unique_ptr<sdl::Renderer> drawer_;
};

class Sheet {
public:
    explicit Sheet(const std::string& fonts) {
        if (TTF_WasInit() || TTF_Init() == 0) font_ = TTF_OpenFont((fonts + "/Mplus1-Medium.otf").c_str(), 13);
    }
    ~Sheet() {
        if (font_) TTF_CloseFont(font_);
    }

    // A new row of `cells` pictures under a caption (none: no caption band).
    void row(int cells, const std::string& caption) {
        rows_.push_back({std::vector<Cell>(static_cast<size_t>(cells)), caption});
    }
    void put(int column, SDL_Surface* picture, const std::string& label) {
        Row& r = rows_.back();
        if (column >= static_cast<int>(r.cells.size())) r.cells.resize(static_cast<size_t>(column) + 1);
        Cell& c = r.cells[static_cast<size_t>(column)];
        c.picture.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
        c.label = label;
    }

    bool save(const std::string& path, std::string& error) const {
        size_t columns = 1;
        for (const Row& r : rows_) columns = std::max(columns, r.cells.size());
        int w = static_cast<int>(columns) * (kCellW + kGap) + kGap, h = kGap;
        for (const Row& r : rows_) h += (r.caption.empty() ? 0 : kBand) + kBand + kCellH + kGap;
        Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!out) {
            error = std::string("no memory for the sheet: ") + SDL_GetError();
            return false;
        }
        SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 40, 40, 44, 255));
        int y = kGap;
        for (const Row& r : rows_) {
            if (!r.caption.empty()) {
                text(out.get(), r.caption, kGap, y, {255, 230, 140, 255});
                y += kBand;
            }
            for (size_t i = 0; i < r.cells.size(); ++i) {
                const Cell& c = r.cells[i];
                if (!c.picture) continue;
                int x = kGap + static_cast<int>(i) * (kCellW + kGap);
                text(out.get(), c.label, x, y, {230, 230, 230, 255});
                SDL_Rect at{x, y + kBand, kCellW, kCellH};
                SDL_BlitSurface(c.picture.get(), nullptr, out.get(), &at);
            }
            y += kBand + kCellH + kGap;
        }
        if (IMG_SavePNG(out.get(), path.c_str()) != 0) {
            error = path + ": " + IMG_GetError();
            return false;
        }
        return true;
    }

private:
    struct Cell {
        Surface picture;
        std::string label;
    };
    struct Row {
        std::vector<Cell> cells;
        std::string caption;
    };

    void text(SDL_Surface* out, const std::string& s, int x, int y, SDL_Color colour) const {
        if (!font_ || s.empty()) return;
        Surface t(TTF_RenderUTF8_Blended(font_, s.c_str(), colour));
        if (!t) return;
        SDL_Rect at{x + 2, y + (kBand - t->h) / 2, 0, 0};
        SDL_Rect clip{x, y, out->w - x, kBand};
        SDL_SetClipRect(out, &clip);
        SDL_BlitSurface(t.get(), nullptr, out, &at);
        SDL_SetClipRect(out, nullptr);
    }

    TTF_Font* font_ = nullptr;
    std::vector<Row> rows_;
};

// What each thing shows: its state and which of its pictures are shown.
std::map<std::string, std::string> thing_looks(const World& w) {
    std::map<std::string, std::string> out;
    for (auto& t : w.things()) {
        std::string s = (t.current < 0 ? std::string("none") : t.states[t.current]) + ":";
        for (const GameObject* p : t.pictures) s += p->shown() ? '1' : '0';
        out[t.name] = s;
    }
    return out;
}

std::string state_of(const std::string& look) { return look.substr(0, look.find(':')); }

std::string command_text(const Command& c) {
    std::string s = c.verb;
    if (!c.what.empty()) s += " " + c.what;
    for (const std::string& a : c.args) s += " " + a;
    return s;
}

}  // namespace

int sheet_main(const CommandLine& line) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string assets = line.value("--assets", SIXROOMS_ASSET_DIR);
    const std::vector<std::string>& args = line.words();
    if (args.size() < 2 || args.size() > 3) return line.usage_error("a scene, an output picture and at most a scenario");
    const std::string scene = args[0], out = args[1], scenario = args.size() > 2 ? args[2] : "";
    if (out.size() < 5 || out.compare(out.size() - 4, 4, ".png") != 0) return fail(out + ": the picture must end in .png");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());

    std::string fonts = assets + "/fonts";
    std::error_code ec;
    if (!fs::is_directory(fonts, ec)) fonts = std::string(SIXROOMS_ASSET_DIR) + "/fonts";
    std::vector<std::string> problems;
    Settings settings = read_settings(assets, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "warning: %s\n", p.c_str());
    ScriptRegistry registry = game_registry();
    Sheet sheet(fonts);

    // The room as it loads: every view where it lies on the grid, top row first.
    {
        headless::ProgramOptions options;
        options.width = kCellW;
        options.height = kCellH;
        options.settings = settings;
        headless::Program program(registry, assets, options);
        if (!program.world.load_scene(scene)) {
            for (const std::string& e : program.kit.log.errors()) std::fprintf(stderr, "%s\n", e.c_str());
            return fail("scene " + scene + " could not be loaded");
        }
        program.frames(3);  // start() of every script and the screen fit have run
        ViewDrawer camera(program.world.assets(), program.kit.log);
        if (!camera.ok()) return fail(std::string("no software renderer: ") + SDL_GetError());
        std::vector<ViewCell> views = scene_views(program.world);
        int i0 = 0, i1 = 0, j1 = 0;
        if (!views.empty()) {
            i0 = i1 = views.front().i;
            j1 = views.front().j;
        }
        for (ViewCell v : views) {
            i0 = std::min(i0, v.i);
            i1 = std::max(i1, v.i);
            j1 = std::max(j1, v.j);
        }
        int j = j1 + 1;
        for (ViewCell v : views) {  // grid order: a row per j
            if (v.j != j) {
                j = v.j;
                sheet.row(i1 - i0 + 1, "");
            }
            if (SDL_Surface* pic = camera.view(program.world, v)) sheet.put(v.i - i0, pic, view_label(program.world, v));
        }
    }

    int rc = 0;
    if (!scenario.empty()) {
        // Played as `run` plays it, at the size of a cell; after each command,
        // the views of every thing that changed since the last row.
        RunOptions options;
        options.assets = assets;
        options.width = kCellW;
        options.height = kCellH;
        options.settings = settings;
        std::unique_ptr<ViewDrawer> camera;
        std::map<std::string, std::string> before;
        int loads = -1;
        std::string last_press;
        int rows = 0;
        options.after_command = [&](World& w, const Command& c) {
            if (c.verb == "press" || c.verb == "tap")
                last_press = "line " + std::to_string(c.line) + ": " + command_text(c);
            if (w.scene_name() != scene) return;
            if (!camera) camera = std::make_unique<ViewDrawer>(w.assets(), w.log());
            std::map<std::string, std::string> now = thing_looks(w);
            if (w.loads() != loads) {  // a scene loaded: what it shows is where rows start from
                loads = w.loads();
                before = std::move(now);
                return;
            }
            std::string changed;
            std::set<ViewCell> cells;
            for (auto& t : w.things()) {
                auto was = before.find(t.name);
                if (was != before.end() && was->second == now[t.name]) continue;
                std::string from = was == before.end() ? "?" : state_of(was->second), to = state_of(now[t.name]);
                changed += (changed.empty() ? "" : ", ") + t.name + " " +
                           (from == to ? to + ", other pictures shown" : from + " -> " + to);
                for (const GameObject* p : t.pictures)
                    if (!p->layer()) cells.insert(view_cell(p->world_position()));
            }
            before = std::move(now);
            if (changed.empty() || !camera->ok()) return;
            std::vector<ViewCell> order(cells.begin(), cells.end());
            std::sort(order.begin(), order.end(), [](ViewCell a, ViewCell b) { return a.j != b.j ? a.j > b.j : a.i < b.i; });
            sheet.row(static_cast<int>(order.size()), "after " + (last_press.empty() ? command_text(c) : last_press) +
                                                          "  (" + changed + ")");
            for (size_t k = 0; k < order.size(); ++k)
                if (SDL_Surface* pic = camera->view(w, order[k])) sheet.put(static_cast<int>(k), pic, view_label(w, order[k]));
            ++rows;
        };
        std::ostringstream err;
        rc = run_scenario_file(scenario, options, err);
        camera.reset();
        if (rc != kPassed) std::fputs(err.str().c_str(), stderr);
        std::fprintf(stderr, "sheet: %d row%s of changed views from %s\n", rows, rows == 1 ? "" : "s", scenario.c_str());
    }
    std::string error;
    if (!sheet.save(out, error)) return fail(error);
    return rc;
}

}  // namespace sr::tool
