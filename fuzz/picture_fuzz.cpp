// Fuzzes the reader of the disk cache's pictures: the input is written as a
// cached file and read back whole and band by band, in both pixel layouts.
// A damaged file must be refused; nothing may crash, read out of bounds or
// take more memory than its header's picture allows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/qoi.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = [] {
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-fuzz-picture-XXXXXX").string();
        return std::string(mkdtemp(tmpl.data())) + "/p.qoi";
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<unsigned char> bytes;
    int w = 0, h = 0;
    if (sr::sdl::read_qoi(file, bytes, &w, &h)) {
        if (bytes.size() > sr::sdl::qoi_most_bytes(bytes.data(), bytes.size())) __builtin_trap();
        // A picture of a sane size only: the reader's own cap is 16384 a side.
        if (static_cast<uint64_t>(w) * h <= (1u << 22)) {
            std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
            bool opaque = false;
            sr::sdl::decode_qoi(bytes, pixels.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, &opaque);
            for (int b = 0; b < sr::sdl::qoi_bands(bytes); ++b)
                sr::sdl::decode_qoi_band(bytes, b, pixels.data(), w * 4, SDL_PIXELFORMAT_ABGR8888, &opaque);
            (void)sr::sdl::qoi_opaque(bytes);
        }
    }
    if (size <= (1u << 16))
        if (SDL_Surface* s = sr::sdl::load_qoi(file, SDL_PIXELFORMAT_ABGR8888)) SDL_FreeSurface(s);
    return 0;
}
