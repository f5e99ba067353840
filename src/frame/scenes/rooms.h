// Facts about the six rooms that more than one room needs, stated once.
#pragma once

#include <array>
#include <string>

#include "platform/world.h"

namespace sr::frame {

// The order in which the rooms unlock: leaving one unlocks the next.
inline constexpr auto kUnlockOrder = std::to_array({1, 2, 6, 3, 4, 5});

// A room's scene ("Room3").
inline std::string room_scene(int room) { return "Room" + std::to_string(room); }

// The progress key that unlocks room n ("main2" ... "main6"); Room 1 has none.
std::string progress_key(int room);

// The room unlocked by leaving room n, or 0 after the last one.
int next_room(int room);

// Room n's exit hand-over: clears the item in hand, writes and saves the
// next room's progress key (none after the last room) and fade-loads
// "RoomSelect" over 2 s.
void exit_room(World& w, int room);

}  // namespace sr::frame
