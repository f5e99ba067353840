/*
 * Turns the pressed knob one step and opens cabinet 1 when all four stand right; each knob tests
 * all four, so any may be turned last.
 */
#include "rooms/room5/knob_lock.h"

namespace sr::rooms::room5 {

namespace {

// Angles only ever change by whole steps of 45, so they compare exactly.
bool at(const Nob_rotate* knob, float a, float b) { return knob && (knob->angle == a || knob->angle == b); }

}  // namespace

bool Nob_rotate::all_right() const {
    return at(angle1, -90, -270) && at(angle2, -45, -225) && at(angle3, -135, -315) && at(angle4, -45, -225);
}

Sequence Nob_rotate::nob() {
    angle -= 45;
    // From -315 a step gives -360, which becomes 0, so the angles at() compares stay within one
    // turn.
    if (angle < -315) angle = 0;
    object().set_rotation(angle);
    play_se(world(), kachi);
    if (!all_right()) co_return;

    // No knob may turn during the 0.3 s before the cabinet opens.
    for (GameObject* k : {nob1, nob2, nob3, nob4})
        if (k && k->hit_area()) k->hit_area()->set_enabled(false);
    co_await wait(0.3);

    play_se(world(), boxkey);
    hide(move_cabinet_babinet1);
    show(move_cabinet_cabinet1open);
    show(move_cabinet1_cabinet1open);
}

}  // namespace sr::rooms::room5
