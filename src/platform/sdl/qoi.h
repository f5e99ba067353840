// The disk cache's picture format: QOI ("quite OK image"), lossless RGBA,
// tall pictures in bands of rows.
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
// The same in steps, so the pixels can go straight where they are wanted
// (a texture's own memory), a band of rows per thread: the file and its
// size, then its pixels, all at once or band by band. A picture taller than
// a band is written as bands of rows, each a QOI stream of its own.
// A file larger than its header's picture can need, or not a regular
// file, is refused unread.
bool read_qoi(const std::string& path, std::vector<unsigned char>& data, int* w, int* h);
// The most bytes a file with this header can hold (0: no header of ours).
size_t qoi_most_bytes(const unsigned char* head, size_t n);
int qoi_bands(const std::vector<unsigned char>& data);
// Whether the file says its picture is opaque (a channels byte of 3).
bool qoi_opaque(const std::vector<unsigned char>& data);
bool decode_qoi(const std::vector<unsigned char>& data, void* pixels, int pitch, Uint32 format, bool* opaque);
bool decode_qoi_band(const std::vector<unsigned char>& data, int band, void* pixels, int pitch, Uint32 format,
                     bool* opaque);

}  // namespace sr::sdl
