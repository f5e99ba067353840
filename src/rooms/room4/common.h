// Room 4's item table: its item indices once, and the table that names
// each item's slot kind, backdrop and zoom picture.
#pragma once

#include "rooms/room_kit.h"

namespace sr::rooms::room4 {

// Room 4's item indices in the selection flags. The two memos share a slot,
// and so do the four states of the box.
namespace item {
inline constexpr int skey = 1;
inline constexpr int memo1 = 2;
inline constexpr int memo2 = 3;
inline constexpr int driver = 4;
inline constexpr int valve = 5;
inline constexpr int box1 = 6;
inline constexpr int box2open = 7;
inline constexpr int box3open = 8;
inline constexpr int box4 = 9;
inline constexpr int gear1 = 10;
inline constexpr int gear2 = 11;
}  // namespace item

// The item table: each item's slot kind Item_<name>, its slot's backdrop
// and its zoom picture.
frame::Inventory inventory();

}  // namespace sr::rooms::room4
