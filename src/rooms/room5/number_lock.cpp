/*
 * Tests three dials on a press; a wrong setting only sounds, the right one opens the cabinet and
 * moves the camera.
 */
#include "rooms/room5/number_lock.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::rooms::room5 {

// An unset dial counts as wrong, so the lock stays shut.
bool Open_cabinet2::seven_three_zero() const {
    return number1 && number1->number == 7 && number2 && number2->number == 3 && number3 && number3->number == 0;
}

void Open_cabinet2::on_press() {
    if (!seven_three_zero()) {
        play_se(world(), boxclose);
        return;
    }
    play_se(world(), cabinetopen);
    for (GameObject* d : {numpanel1, numpanel2, numpanel3}) hide(d);
    hide(move_cabinet_cabinet2);
    show(move_cabinet_cabinet2open);
    frame::step_camera(maincamera, {0, -frame::kViewStepY, 0});
    // Removes the button, so the opening happens once.
    object().destroy();
}

}  // namespace sr::rooms::room5
