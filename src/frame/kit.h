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

// A glimpse: the camera looks `offset` away for `seconds` and then returns
// to the view the look started from, not by the offset back, so a view
// press during the glimpse cannot leave the player one view off (in a view
// with no way back). Glimpses that overlap on one camera share the first
// one's home. `auto g = glimpse(*this, cam, {0, kViewStepY, 0}, 0.2);
// play_se(...); co_await g;`
struct Glimpse {
    GameObject* camera;
    Vec3 home;
    double deadline;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().resume_at = deadline; }
    void await_resume() const {
        if (camera) camera->set_local_position(home);
    }
};
Glimpse glimpse(Script& s, GameObject* camera, Vec3 offset, double seconds);

}  // namespace sr::frame
