// Room 1's item table: its item indices once, and the table that names
// each item's slot kind, backdrop and zoom picture.
#pragma once

#include "rooms/room_kit.h"

namespace sr::rooms::room1 {

// Room 1's item indices in the selection flags. The two gems share one.
namespace item {
inline constexpr int pen = 1;
inline constexpr int memo1_1 = 2;
inline constexpr int memo1_2 = 3;
inline constexpr int memo2_1 = 4;
inline constexpr int memo2_2 = 5;
inline constexpr int usb = 6;
inline constexpr int gem = 7;
inline constexpr int skey = 8;
inline constexpr int key = 9;
}  // namespace item

// The item table: each item's slot kind Item_<name>, its slot's backdrop
// and its zoom picture. Both gems share index 7, so the zoom button's hook
// shows each gem's own picture (items.cpp).
frame::Inventory inventory();

}  // namespace sr::rooms::room1
