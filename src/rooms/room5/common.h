// Room 5's item table: its item indices once, and the table that names
// each item's slot kind, backdrop and zoom picture.
#pragma once

#include "rooms/room_kit.h"

namespace sr::rooms::room5 {

// Room 5's item indices in the selection flags, one slot each.
namespace item {
inline constexpr int pliers = 1;
inline constexpr int umbrella = 2;
inline constexpr int skey = 3;
inline constexpr int light = 4;
inline constexpr int brush = 5;
inline constexpr int knob = 6;
inline constexpr int key = 7;
}  // namespace item

// The item table, with each item's slot backdrop and zoom picture. The
// icons carry the frame's generic Item with their index, so no slot kinds.
frame::Inventory inventory();

}  // namespace sr::rooms::room5
