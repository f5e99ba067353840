// Small steps that Room 4's scripts share. Every pointer comes from the scene
// and may be null in a half-wired scene: the steps then do nothing.
#pragma once

#include "frame/flags/flags.h"
#include "frame/navigation/zoom.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

namespace sr::rooms::room4 {

// Room 4's item indices in the selection flags. The memos share a slot, and
// so do the four states of the box.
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

inline bool in_hand(World& w, int index) { return frame::flags(w).get(index); }
inline bool is_shown(const GameObject* o) { return o && o->shown(); }

inline void show(GameObject* o) {
    if (o) o->set_active(true);
}
inline void hide(GameObject* o) {
    if (o) o->set_active(false);
}

// The view steps the room's scripts take themselves.
inline constexpr Vec3 kStepDown{0, -10, 0};
inline constexpr Vec3 kStepUp{0, 10, 0};
inline constexpr Vec3 kStepRight{20, 0, 0};

// A pressed control tints its own overlay picture for a moment.
inline void tint_overlay(Script& s, Color c) {
    if (Sprite* sp = s.object().sprite()) sp->set_colour(c);
}
inline constexpr Color kWhiteFlash{1, 1, 1, 0.2f};
inline constexpr Color kWhiteRest{1, 1, 1, 0};

}  // namespace sr::rooms::room4
