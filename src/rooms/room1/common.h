// Small steps that Room 1's scripts share. Every pointer comes from the scene
// and may be null in a half-wired scene: the steps then do nothing.
#pragma once

#include "frame/flags/flags.h"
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

inline bool in_hand(World& w, int index) { return frame::flags(w).get(index); }

inline void show(GameObject* o) {
    if (o) o->set_active(true);
}
inline void hide(GameObject* o) {
    if (o) o->set_active(false);
}
inline void destroy(GameObject* o) {
    if (o) o->destroy();
}

// A pressed control tints its own overlay picture; the press flash sets
// alpha 0.2 and the end of it alpha 0, in the same colour.
inline void tint_overlay(Script& s, Color c) {
    if (Sprite* sp = s.object().sprite()) sp->set_colour(c);
}

inline constexpr Color kWhiteFlash{1, 1, 1, 0.2f};
inline constexpr Color kWhiteRest{1, 1, 1, 0};
inline constexpr Color kBlackFlash{0, 0, 0, 0.2f};
inline constexpr Color kBlackRest{0, 0, 0, 0};

}  // namespace sr::rooms::room1
