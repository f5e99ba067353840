#include "platform/sdl/persist.h"

#include <SDL.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sr::sdl {

void persist_data() {
#ifdef __EMSCRIPTEN__
    // The page's shell copies the folder to IndexedDB, one copy at a time.
    EM_ASM({ if (Module.persist) Module.persist(); });
#endif
}

DataFolder data_folder() {
    DataFolder out;
    if (char* pref = SDL_GetPrefPath("sixrooms", "sixrooms")) {
        out.path = out.where = pref;
        SDL_free(pref);
        return out;
    }
    out.trouble = SDL_GetError();
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // Where SDL would have put it, so that a later save can make it.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg == '/') out.path = std::string(xdg) + "/sixrooms/sixrooms/";
    else if (home && *home == '/') out.path = std::string(home) + "/.local/share/sixrooms/sixrooms/";
#endif
    out.where = out.path.empty() ? "no home folder (HOME is not set)" : out.path;
    return out;
}

}  // namespace sr::sdl
