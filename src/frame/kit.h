// The small steps every room's scripts share. Every pointer comes from the
// scene and may be null in a half-wired scene: the steps then do nothing.
#pragma once

#include "frame/flags/flags.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

inline void show(GameObject* o) {
    if (o) o->set_active(true);
}
inline void hide(GameObject* o) {
    if (o) o->set_active(false);
}
inline void set_shown(GameObject* o, bool on) {
    if (o) o->set_active(on);
}
inline void destroy(GameObject* o) {
    if (o) o->destroy();
}
// Shown in the scene now (null is not).
inline bool shown(const GameObject* o) { return o && o->shown(); }

inline bool in_hand(World& w, int index) { return flags(w).get(index); }

// A pressed control tints its own overlay sprite: alpha 0.2 for the flash,
// alpha 0 in the same colour when it ends.
struct Flash {
    Color on, off;
};
inline constexpr Flash kWhite{{1, 1, 1, 0.2f}, {1, 1, 1, 0}};
inline constexpr Flash kBlack{{0, 0, 0, 0.2f}, {0, 0, 0, 0}};
inline constexpr double kFlashSeconds = 0.1;

inline void tint_overlay(Script& s, Color c) {
    if (Sprite* sp = s.object().sprite()) sp->set_colour(c);
}

// The press flash as one step: `co_await press_flash(*this, click, kWhite);`
// plays the click and flashes at once, waits 0.1 s and unflashes.
struct PressFlash {
    Script& script;
    Color off;
    double deadline;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().resume_at = deadline; }
    void await_resume() const { tint_overlay(script, off); }
};
inline PressFlash press_flash(Script& s, const Clip& click, Flash f = kWhite) {
    play_se(s.world(), click);
    tint_overlay(s, f.on);
    return PressFlash{s, f.off, s.world().time() + kFlashSeconds};
}

}  // namespace sr::frame
