// Drawing a world with SDL's renderer, shared by the game window and the
// makers' tool (offscreen, software renderer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/world.h"

namespace sr::sdl {

// Renders what the screen of `world` shows now (its device's screen size)
// into a PNG file with the software renderer. False with a message on failure.
bool render_to_png(const World& world, const std::string& png_path, std::string* error);

// The same into pixels kept in memory, for checks: RGBA, row by row.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA
    uint32_t at(int x, int y) const { return rgba[static_cast<size_t>(y) * w + x]; }
};
bool render_to_pixels(const World& world, Pixels& out, std::string* error);

}  // namespace sr::sdl
