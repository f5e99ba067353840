// The floor for start-up: the least an SDL2 program can do to show one
// full-screen picture (a window, one SVG rasterised at the window's size,
// one present), timed the way the game times its first frame.
//
//   sixrooms-bare-sdl PICTURE.svg   prints "first-frame <seconds>" to stderr
//   sixrooms-bare-sdl PICTURE.svg --stay   then stays, and each click tints
//                                  the picture or untints it (the floor for a
//                                  press to a changed frame, and for memory)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

// Seconds since the kernel started this process (as the game counts it).
double seconds_since_process_start() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    p += 2;
    for (int field = 3; field < 22 && p; ++field) {
        p = std::strchr(p, ' ');
        if (p) ++p;
    }
    if (!p) return -1;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    double start = std::strtod(p, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(boot.tv_sec) + boot.tv_nsec / 1e9 - start;
}

}  // namespace

int main(int argc, char** argv) {
    bool stay = argc == 3 && std::strcmp(argv[2], "--stay") == 0;
    if (argc != 2 && !stay) {
        std::fputs("usage: sixrooms-bare-sdl PICTURE.svg [--stay]\n", stderr);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    // The same window the game opens: 16:9 in 90 % of the desktop.
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 720};
    int w = std::max(320, static_cast<int>(std::min(usable.w * 0.9, usable.h * 0.9 * 16.0 / 9.0)) / 16 * 16);
    int h = w * 9 / 16;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* t = (r && s) ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    if (!t) {
        std::fprintf(stderr, "bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    std::fprintf(stderr, "first-frame %.4f\n", seconds_since_process_start());
    for (bool tinted = false; stay;) {
        SDL_Event e;
        if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
        bool dirty = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) tinted = !tinted, dirty = true;
        if (!dirty) continue;
        SDL_SetTextureColorMod(t, 255, tinted ? 160 : 255, tinted ? 160 : 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
