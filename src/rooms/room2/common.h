// Room 2's item table: its item indices once, and the table that names
// each item's slot kind, backdrop and zoom picture.
#pragma once

#include "rooms/room_kit.h"

namespace sr::rooms::room2 {

// Room 2's item indices in the selection flags. The two memos share a slot.
namespace item {
inline constexpr int battery = 1;
inline constexpr int parts_b = 2;
inline constexpr int parts_w = 3;
inline constexpr int skey = 4;
inline constexpr int driver = 5;
inline constexpr int memo1 = 6;
inline constexpr int memo2 = 7;
inline constexpr int card = 8;
}  // namespace item

// The item table: each item's slot kind Item_<name> (the small key's is
// Item_skey2), its slot's backdrop and its zoom picture. memo2's picture
// depends on the view (items.cpp).
frame::Inventory inventory();

// Switches the script's own hotspot on or off.
inline void set_hotspot(Script& s, bool on) {
    if (HitArea* h = s.object().hit_area()) h->set_enabled(on);
}

}  // namespace sr::rooms::room2
