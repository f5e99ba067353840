/* The floor for the web build: an empty SDL2 page built the same way (same
   libraries, same flags) that shows one picture and says so. */
#include <SDL.h>
#include <emscripten.h>
#include <stdio.h>

static SDL_Renderer* renderer;

static void frame(void) {
    static int shown = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    if (!shown) {
        SDL_SetRenderDrawColor(renderer, 120, 60, 70, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        shown = 1;
        printf("scene: Floor\n");
        fflush(stdout);
    }
}

int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
    renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
