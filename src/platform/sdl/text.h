// Text labels as textures (SDL_ttf, the M+ fonts). Text is rendered once per
// (string, pixel size, weight, wrap width, alignment, ink). Labels keep their
// colour, and a label drawn in its own ink is a plain blended copy: tinting
// at every draw costs a software renderer several times as much.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/object.h"
#include "platform/services.h"

namespace sr::sdl {

class TextCache {
public:
    // `font_folder` holds Mplus1-Medium.otf and Mplus1-Bold.otf.
    TextCache(SDL_Renderer* renderer, std::string font_folder, Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // Null texture for empty text or when the font is missing (logged once).
    Rendered get(const std::string& text, int px, bool bold, int wrap_px, Align align,
                 SDL_Color ink = {255, 255, 255, 255});
    // Whether get() would answer without rendering.
    bool has(const std::string& text, int px, bool bold, int wrap_px, Align align,
             SDL_Color ink = {255, 255, 255, 255}) const;
    void end_frame();
    // After a new scene's first frame: forgets the labels that frame did not
    // draw and closes the fonts at sizes none of the rest uses.
    void forget_undrawn();
    size_t size() const { return cache_.size(); }
    size_t fonts() const { return fonts_.size(); }

private:
    TTF_Font* font(int px, bool bold);
    using Key = std::tuple<std::string, int, bool, int, int, uint32_t>;
    static uint32_t rgb(SDL_Color c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }
    struct Entry {
        Rendered r;
        uint64_t used = 0;
    };
    SDL_Renderer* renderer_;
    std::string folder_;
    Log& log_;
    bool ttf_ = false;
    bool reported_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> cache_;
    uint64_t frame_ = 1;
};

}  // namespace sr::sdl
