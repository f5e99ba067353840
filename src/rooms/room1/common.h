// Room 1's item table and the frame's small steps its scripts use. Every
// pointer comes from the scene and may be null in a half-wired scene: the
// steps then do nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/flags/flags.h"
#include "frame/kit.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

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

// The item table: one item slot kind Item_<name> each, and the names that
// scenarios may use ("hand key").
inline std::vector<std::pair<std::string, int>> items() {
    return {{"pen", item::pen},         {"memo1_1", item::memo1_1}, {"memo1_2", item::memo1_2},
            {"memo2_1", item::memo2_1}, {"memo2_2", item::memo2_2}, {"usb", item::usb},
            {"gem", item::gem},         {"skey", item::skey},       {"key", item::key}};
}

using frame::destroy;
using frame::hide;
using frame::in_hand;
using frame::play_se;
using frame::show;
using frame::shown;
using frame::spend;

}  // namespace sr::rooms::room1
