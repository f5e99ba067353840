// A game world drawn by the real renderer into a 1920 x 1080 surface (SDL's
// software renderer), for the benchmarks that run without a window.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/sdl/renderer.h"
#include "platform/world.h"
#include "rooms/game.h"

namespace sr::bench {

inline std::string game_assets() { return SIXROOMS_ASSET_DIR; }

// SDL with the offscreen video driver and no sound, once per process.
inline void init_sdl() {
    static bool done = [] {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        return SDL_Init(SDL_INIT_VIDEO) == 0;
    }();
    (void)done;
}

struct Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Surface(int w, int h) {
        init_sdl();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Surface() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// A world on the game's assets with headless services and its own drawer.
// `disk_cache`: the picture cache folder (empty: none).
struct DrawnWorld {
    headless::Kit kit;
    ScriptRegistry registry = game_registry();
    Assets assets;
    World world;
    Surface& out;
    sdl::Renderer renderer;

    DrawnWorld(Surface& surface, const std::string& disk_cache = {}, const std::string& root = game_assets())
        : assets{root}, world(kit.services(), registry, assets), out(surface),
          renderer(surface.renderer, assets, kit.log, disk_cache) {}
    void draw() {
        renderer.draw(world);
        SDL_RenderPresent(out.renderer);
    }
};

}  // namespace sr::bench
