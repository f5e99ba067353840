// Room 3's item table and the frame's small steps its scripts use. Every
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

using frame::hide;
using frame::in_hand;
using frame::play_se;
using frame::show;
using frame::shown;
using frame::spend;

}  // namespace sr::rooms::room3
