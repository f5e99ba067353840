/*
 * Leaves a finished room: resets the flags, saves the next room's progress key and starts the fade
 * to the select screen.
 */
#include "frame/scenes/exit.h"

#include "frame/flags/flags.h"
#include "frame/scenes/rooms.h"
#include "frame/select/cleared.h"

namespace sr::frame {

void exit_to_select(World& w, const char* progress_key) {
    flags(w).ResetFlags();
    if (progress_key) {
        w.store().set(progress_key, 1);
        w.store().save();
    }
    w.fade_load("RoomSelect", 2.0);
}

std::string progress_key(int room) { return "main" + std::to_string(room); }

int next_room(int room) {
    // Stops one short of the end: next_room(2) gives 6, while 5, being last, falls through to 0.
    for (size_t i = 0; i + 1 < kUnlockOrder.size(); ++i)
        if (kUnlockOrder[i] == room) return kUnlockOrder[i + 1];
    return 0;
}

void exit_room(World& w, int room) {
    // Must precede exit_to_select, which writes the key this call reads.
    record_exit(w, room);  // for the room select's reveal and ending
    int next = next_room(room);
    std::string key = next ? progress_key(next) : std::string();
    exit_to_select(w, next ? key.c_str() : nullptr);
}

}  // namespace sr::frame
