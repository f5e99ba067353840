// The disk cache's picture format: QOI ("quite OK image"), lossless RGBA.
// It decodes several times faster than PNG at a similar size for flat art,
// which is what makes a second visit to a room quick.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace sr::sdl {

// Writes the surface (any format) as QOI; false on failure.
bool save_qoi(SDL_Surface* surface, const std::string& path);
// Reads a QOI file into a surface, or null: ABGR8888 (RGBA in memory) or
// ARGB8888 (what renderers draw from without converting). `opaque`, if
// given, says whether every pixel's alpha is full.
SDL_Surface* load_qoi(const std::string& path, Uint32 format = SDL_PIXELFORMAT_ABGR8888, bool* opaque = nullptr);
// The same in two steps, so the pixels can go straight where they are
// wanted (a texture's own memory): the file and its size, then its pixels.
bool read_qoi(const std::string& path, std::vector<unsigned char>& data, int* w, int* h);
bool decode_qoi(const std::vector<unsigned char>& data, void* pixels, int pitch, Uint32 format, bool* opaque);

}  // namespace sr::sdl
