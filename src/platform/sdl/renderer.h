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
struct StripRect;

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
    // `image`: the surface a software renderer made for a surface draws
    // into (a window's software renderer finds its own).
    Renderer(SDL_Renderer* renderer, const Assets& assets, Log& log, std::string disk_cache = {},
             SDL_Surface* image = nullptr);

    // Clears the whole output and draws the world; the caller presents.
    void draw(const World& world, const DrawOptions& options = {});

    // Readies one picture or label of the scene that is not yet drawn,
    // nearest first: what is on in the views nearest the camera's, then what
    // a press can bring up (panels, close-ups, pressed looks), at today's
    // scale. Pictures go to the picture cache's workers: held as textures
    // while the cache has room, else only put in the disk cache, so that
    // stepping there costs no rasterising. False when nothing is left to
    // ready (or no worker may start).
    bool prefetch_one(const World& world);

    // The banner's strip height for the output now (0 when not shown).
    int banner_height(const DrawOptions& options) const;
    // Where the strip lies on the output now (empty when not shown).
    StripRect banner_strip(const DrawOptions& options) const;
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
    // A blended rectangle, in the coordinates of the viewport now set.
    void fill_rect(const SDL_FRect& rect, SDL_Color c);
    bool blend_into_image(const SDL_FRect& rect, SDL_Color c);
    void draw_hotspots(const World& world, const Frame& f, const SDL_Rect& view);
    void draw_banner(const DrawOptions& options);
    bool picture_of(const GameObject& o, float ppu, float scale, PictureCache::Request& out) const;
    std::vector<PictureCache::Request> pictures_in_view(const World& world) const;

    SDL_Renderer* r_;
    SDL_Surface* image_ = nullptr;
    const Assets& assets_;
    Log& log_;
    PictureCache pictures_;
    TextCache texts_;
    std::vector<DrawnSymbol> drawn_symbols_;
};

}  // namespace sr::sdl
