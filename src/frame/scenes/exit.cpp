#include "frame/scenes/exit.h"

#include "frame/flags/flags.h"

namespace sr::frame {

void exit_to_select(World& w, const char* progress_key) {
    flags(w).ResetFlags();
    if (progress_key) {
        w.store().set(progress_key, 1);
        w.store().save();
    }
    w.fade_load("RoomSelect", 2.0);
}

}  // namespace sr::frame
