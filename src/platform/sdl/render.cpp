/*
 * Draws a world off screen with SDL's software renderer and hands the result on as a PNG file or
 * as packed pixels. Both public functions go through render_surface, which returns an owned
 * surface, or null after putting the reason in `error`, if one was given.
 */
#include "platform/sdl/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/sdl/renderer.h"

namespace sr::sdl {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

std::unique_ptr<SDL_Surface, SurfaceDeleter> render_surface(const World& world, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<SDL_Surface, SurfaceDeleter>();
    };
    int w = world.device().screen_width(), h = world.device().screen_height();
    // Turned away before allocating: 16384 a side is already 1 GiB at four bytes a pixel.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return fail("screen size " + std::to_string(w) + "x" + std::to_string(h) + " cannot be drawn");
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return fail(std::string("no memory for the picture: ") + SDL_GetError());
    // Declared after the surface so it is destroyed first, as it draws into those pixels.
    std::unique_ptr<SDL_Renderer, RendererDeleter> r(SDL_CreateSoftwareRenderer(surface.get()));
    if (!r) return fail(std::string("no software renderer: ") + SDL_GetError());
    {
        // Passing the surface lets Renderer blend translucent fills straight into it. The block
        // ends the drawer before the SDL renderer it uses goes away.
        Renderer drawer(r.get(), world.assets(), world.log(), {}, surface.get());
        drawer.draw(world);
        // SDL may queue draw calls; presenting carries them out, so the surface is complete when
        // returned.
        SDL_RenderPresent(r.get());
    }
    return surface;
}

}  // namespace

bool render_to_png(const World& world, const std::string& png_path, std::string* error) {
    auto surface = render_surface(world, error);
    if (!surface) return false;
    if (IMG_SavePNG(surface.get(), png_path.c_str()) != 0) {
        if (error) *error = png_path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool render_to_pixels(const World& world, Pixels& out, std::string* error) {
    auto surface = render_surface(world, error);
    if (!surface) return false;
    SDL_Surface* s = surface.get();
    out.w = s->w;
    out.h = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
            // Red 255, green 128, blue 0 and alpha 255 pack to 0xff8000ff.
            out.rgba[static_cast<size_t>(y) * s->w + x] =
                (Uint32(r) << 24) | (Uint32(g) << 16) | (Uint32(b) << 8) | a;
        }
    }
    return true;
}

}  // namespace sr::sdl
