// Drawing a world with SDL's renderer, shared by the game window and the
// makers' tool (offscreen, software renderer).
#pragma once

#include <string>

#include "platform/world.h"

namespace sr::sdl {

// Renders what the screen of `world` shows now (its device's screen size)
// into a PNG file with the software renderer. False with a message on failure.
bool render_to_png(const World& world, const std::string& png_path, std::string* error);

}  // namespace sr::sdl
