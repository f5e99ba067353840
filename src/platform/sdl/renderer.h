// Draws a world through its main camera: black outside the viewport, world
// pictures and labels by order, the on-screen layers over them, then the
// fade. Shared by the game window and the offscreen renderer of the tool.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/pictures.h"
#include "platform/sdl/text.h"
#include "platform/world.h"

namespace sr::sdl {

class HouseBanner;

struct DrawOptions {
    // Makers' overlay: outline what takes a press now.
    bool hotspots = false;
    // The banner strip, drawn at the top when it is shown: above the game's
    // screen as a band, or over its top as an overlay.
    const HouseBanner* banner = nullptr;
    float dp = 1;  // pixels per density-independent pixel, for the banner
};

class Renderer {
public:
    // `disk_cache`: folder for rasterised pictures, empty for none.
    Renderer(SDL_Renderer* renderer, const Assets& assets, Log& log, std::string disk_cache = {});

    // Clears the whole output and draws the world; the caller presents.
    void draw(const World& world, const DrawOptions& options = {});

    // Starts readying one picture of the scene that is shown but not yet
    // drawn (other views of the room, at today's scale) on the picture
    // cache's worker, so that stepping there costs no rasterising. False
    // when there is nothing left to ready (or the worker is busy).
    bool prefetch_one(const World& world);

    // The banner's strip height for the output now (0 when not shown).
    int banner_height(const DrawOptions& options) const;
    // The rows above the game's screen that the strip takes as a band.
    int band_height(const DrawOptions& options) const;

    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

    // The colour pieces' shapes the last draw showed: object and colour names.
    struct DrawnSymbol {
        std::string object, colour;
    };
    const std::vector<DrawnSymbol>& drawn_symbols() const { return drawn_symbols_; }

private:
    struct Frame;
    void draw_sprite(const Frame& f, const GameObject& o);
    void draw_image(const Frame& f, const GameObject& o);
    void draw_text(const Frame& f, const GameObject& o, float px_per_unit, float x, float y);
    void draw_picture(const std::string& picture, float cx, float cy, float w, float h, float degrees,
                      const Color& c);
    void fill_quad(float cx, float cy, float w, float h, float degrees, const Color& c);
    void draw_hotspots(const World& world, const Frame& f, const SDL_Rect& view);
    void draw_banner(const DrawOptions& options);

    SDL_Renderer* r_;
    const Assets& assets_;
    Log& log_;
    PictureCache pictures_;
    TextCache texts_;
    std::vector<DrawnSymbol> drawn_symbols_;
};

}  // namespace sr::sdl
