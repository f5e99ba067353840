// Small steps that Room 2's scripts share. Every pointer comes from the scene
// and may be null in a half-wired scene: the steps then do nothing.
#pragma once

#include "frame/flags/flags.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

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

inline bool in_hand(World& w, int index) { return frame::flags(w).get(index); }
inline bool shown(const GameObject* o) { return o && o->shown(); }

inline void show(GameObject* o) {
    if (o) o->set_active(true);
}
inline void hide(GameObject* o) {
    if (o) o->set_active(false);
}

// Switches the script's own hotspot on or off (a world box or an image).
inline void set_hotspot(Script& s, bool on) {
    if (HitArea* h = s.object().hit_area()) h->set_enabled(on);
}

// A pressed control tints its own overlay picture.
inline void tint_overlay(Script& s, Color c) {
    if (Sprite* sp = s.object().sprite()) sp->set_colour(c);
}

inline constexpr Color kWhiteFlash{1, 1, 1, 0.2f};
inline constexpr Color kWhiteRest{1, 1, 1, 0};

}  // namespace sr::rooms::room2
