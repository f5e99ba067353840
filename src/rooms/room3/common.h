// Room 3's item table: its item indices once, and the table that names
// each item's slot kind, backdrop and zoom picture.
#pragma once

#include "rooms/room_kit.h"

namespace sr::rooms::room3 {

// Room 3's item indices in the selection flags.
namespace item {
inline constexpr int coin1 = 1;
inline constexpr int coin2 = 2;
inline constexpr int coin3 = 3;
inline constexpr int battery = 4;
inline constexpr int light1 = 5;  // the flashlight without its battery
inline constexpr int light2 = 6;  // the flashlight with it
inline constexpr int book = 7;
inline constexpr int tboxkey = 8;
inline constexpr int key = 9;
}  // namespace item

// The item table, with each item's slot backdrop and zoom picture. The
// icons carry the generic `Item` with their index written in the scene.
frame::Inventory inventory();

}  // namespace sr::rooms::room3
