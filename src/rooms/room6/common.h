// Room 6's item table: its item indices once, and the table that names
// each item's slot kind, backdrop and zoom picture.
#pragma once

#include "rooms/room_kit.h"

namespace sr::rooms::room6 {

// Room 6's item indices in the selection flags. The three candles share a
// slot, and so do the two bookmarks.
namespace item {
inline constexpr int candle1 = 1;  // the candle
inline constexpr int candle2 = 2;  // lit
inline constexpr int candle3 = 3;  // burnt down
inline constexpr int siori1 = 4;   // the bookmark
inline constexpr int siori2 = 5;   // the bookmark after the flame
inline constexpr int tboxkey = 6;
inline constexpr int pliers = 7;
inline constexpr int cabinetswitch = 8;
inline constexpr int hummer = 9;
inline constexpr int photo = 10;
inline constexpr int key = 11;
}  // namespace item

// The item table, by the names of the icons (scenarios say "hand
// tboxkey"), with each item's slot backdrop and zoom picture. Every icon
// carries the frame's Item with its index.
frame::Inventory inventory();

}  // namespace sr::rooms::room6
