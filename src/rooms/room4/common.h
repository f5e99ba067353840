// Room 4's item table and the frame's small steps its scripts use. Every
// pointer comes from the scene and may be null in a half-wired scene: the
// steps then do nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/flags/flags.h"
#include "frame/flags/inventory.h"
#include "frame/kit.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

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

using frame::hide;
using frame::in_hand;
using frame::play_se;
using frame::show;
using frame::shown;
using frame::spend;

}  // namespace sr::rooms::room4
