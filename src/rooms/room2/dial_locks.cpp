/*
 * Steps the radio's knobs through whole-number angles, which the OK button compares exactly, and
 * uses the left knob's visibility as the record that the lock is solved.
 */
#include "rooms/room2/dial_locks.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::rooms::room2 {

using frame::step_camera;

void Audio_rotate::on_press() {
    angle -= 45;
    // From -315 the next step gives -360, which becomes 0, the same position.
    if (angle < -315) angle = 0;
    if (audio_knob) audio_knob->set_rotation(static_cast<float>(angle));
    play_se(world(), kachi);
}

bool Audio_ok::knobs_right() const {
    return angle_l && angle_l->angle == -225 && angle_c && angle_c->angle == -45 && angle_r &&
           angle_r->angle == -315;
}

Sequence Audio_ok::audiook() {
    show(audio2);
    hide(audio1);
    play_se(world(), kachi);
    // Off until the sequence ends, so a second press can't start an overlapping run.
    set_hotspot(*this, false);
    co_await wait(0.2);

    hide(audio2);
    show(audio1);
    if (!shown(audio_l)) {  // solved before: lead up to the open lid
        play_se(world(), open1);
        step_camera(maincamera, {0, frame::kViewStepY, 0});
    } else if (knobs_right()) {
        // A wrong setting skips this branch and leaves the knobs as they stand.
        show(canvas3);
        co_await wait(0.5);

        play_se(world(), open1);
        step_camera(maincamera, {0, frame::kViewStepY, 0});
        hide(audio_l);
        hide(audio_c);
        hide(audio_r);
    }
    set_hotspot(*this, true);
}

}  // namespace sr::rooms::room2
