/*
 * Turns the figure wheels and tests the lock. Which pictures are shown is the state that the
 * wheels change and the OK button reads.
 */
#include "rooms/room1/figure_lock.h"

namespace sr::rooms::room1 {

using frame::play_se;

namespace {
bool shown(const GameObject* o) { return o && o->shown(); }
}  // namespace

Sequence FigureWheel::turn(Cycle figures, Clip kachi) {
    play_se(world(), kachi);
    tint_overlay(*this, kBlackFlash);
    co_await wait(0.1);

    tint_overlay(*this, kBlackRest);
    // The wheel's state is which picture is shown; the first shown one turns.
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!shown(figures[i])) continue;
        hide(figures[i]);
        // From the last figure, (4 + 1) % 5 gives 0, the first again.
        show(figures[(i + 1) % figures.size()]);
        // Without this, the next pass would find the figure just shown and turn the wheel again.
        break;
    }
}

Sequence Figpanel_ok::figpanel_ok() {
    play_se(world(), kachi);
    tint_overlay(*this, kBlackFlash);
    co_await wait(0.1);

    tint_overlay(*this, kBlackRest);
    // A missing picture counts as not shown, so the lock stays shut.
    if (!(shown(sikaku_l) && shown(maru_c) && shown(sankaku_r))) co_return;
    co_await wait(0.3);

    play_se(world(), boxkey);
    show(move_box2open);
    for (GameObject* button : {figpanel_l, figpanel_c, figpanel_r}) destroy(button);
    object().destroy();
}

}  // namespace sr::rooms::room1
