/*
 * Refuses every PNG render request, writing no file.
 */
#include "platform/sdl/render.h"

namespace sr::sdl {

// `error` may be null.
bool render_to_png(const World&, const std::string&, std::string* error) {
    if (error) *error = "drawing is not built yet";
    return false;
}

}  // namespace sr::sdl
