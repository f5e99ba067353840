// Files the game keeps (progress, the picture cache) are in the platform's
// data folder. On the desktop a finished write is already kept; in a browser
// the folder lives in memory and is copied to the page's storage afterwards.
#pragma once

namespace sr::sdl {

// Asks for the data folder to be kept; cheap, and safe to call often.
void persist_data();

}  // namespace sr::sdl
