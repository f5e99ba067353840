// Files the game keeps (progress, the picture cache) are in the platform's
// data folder. On the desktop a finished write is already kept; in a browser
// the folder lives in memory and is copied to the page's storage afterwards.
#pragma once

#include <string>

namespace sr::sdl {

// Asks for the data folder to be kept; cheap, and safe to call often.
void persist_data();

// The player's data folder, ending in '/'. When the platform cannot make it,
// the folder it would be (so that a save can try again) and `trouble` says
// why; empty when there is none at all (no home), and then `where` is
// words for the player instead of a path.
struct DataFolder {
    std::string path;
    std::string trouble;  // empty when the folder is there
    std::string where;    // what a player is told it tried
};
DataFolder data_folder();

// One running game per data folder: two copies would each write their own
// unlocks over the other's. An advisory lock on a file in the folder, held
// until the process ends; `elsewhere` when a running copy holds it, `none`
// when no lock can be taken there (a folder that cannot be written takes no
// saves either, so nothing is refused for it).
enum class FolderLock { held, elsewhere, none };
FolderLock lock_data_folder(const std::string& folder);

}  // namespace sr::sdl
