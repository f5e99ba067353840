#include "platform/sdl/persist.h"

#include <SDL.h>

#include <cstdlib>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

FolderLock lock_data_folder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    return FolderLock::none;  // a page's folder is its own
#else
    std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "sixrooms.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return FolderLock::none;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock::held;  // kept open: the process's end lets it go
    int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? FolderLock::elsewhere : FolderLock::none;
#endif
}

}  // namespace sr::sdl
