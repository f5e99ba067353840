// Room 5's item table and the frame's small steps its scripts use. Every
// pointer comes from the scene and may be null in a half-wired scene: the
// steps then do nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/flags/flags.h"
#include "frame/flags/inventory.h"
#include "frame/kit.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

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

using frame::hide;
using frame::in_hand;
using frame::play_se;
using frame::show;
using frame::spend;

}  // namespace sr::rooms::room5
