// The hand-over every room's exit door ends in: back to the select screen.
#pragma once

#include "platform/world.h"

namespace sr::frame {

// Clears the item in hand, unlocks the next room (progress_key written as 1
// and saved at once; null for the last room) and fade-loads "RoomSelect"
// over 2 s. A failed save is logged by the store and the game goes on.
void exit_to_select(World& w, const char* progress_key);

}  // namespace sr::frame
