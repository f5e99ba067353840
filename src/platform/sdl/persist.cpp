#include "platform/sdl/persist.h"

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

}  // namespace sr::sdl
