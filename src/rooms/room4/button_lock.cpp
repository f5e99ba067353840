/*
 * Runs a lock whose only state is which button objects are shown, and closes the cabinet behind
 * it. Each press swaps two objects, then checks the whole pattern.
 */
#include "rooms/room4/button_lock.h"

namespace sr::rooms::room4 {

bool Lock_button::pattern_shown() const {
    for (const GameObject* o : {button1_1, button2_1, button3_2, button4_2, button5_2, button6_2, button7_2,
                                button8_1, button9_2, button10_1})
        if (!shown(o)) return false;
    return true;
}

void Lock_button::on_press() {
    play_se(world(), kachi);
    show(button);
    hide(&object());
    // The swap has to come first: the object just shown or hidden may be one of the ten tested.
    if (!pattern_shown()) return;
    frame::step_camera(maincamera, {frame::kViewStepX, 0, 0});
    play_se(world(), keyopen);
    hide(main);
    show(main2);
    hide(dining);
    show(dining2);
    hide(move_dining_lock);
    show(open_diningcabinet);
}

void Close_cabinet::on_press() {
    if (!shown(dining_cabinetopen)) return;
    show(dining2);
    hide(dining_cabinetopen);
    show(open_diningcabinet);
    hide(move_diningcabinet1);
    hide(move_diningcabinet2);
}

}  // namespace sr::rooms::room4
