#include "rooms/room4/cabinet_locks.h"

namespace sr::rooms::room4 {

void Cabinet4_button::on_press() {
    if (button >= 0 && button <= 2) {
        ++button;
        posi += 1;
    } else if (button == 3 || button == 4) {
        ++button;
        posi -= 1;
    } else if (button == 5) {
        // Back at the bottom: anchored again, so no drift can build up.
        button = 0;
        posi = -1.5f;
    }
    play_se(world(), kachi);
    Vec3 p = object().local_position();
    object().set_local_position({p.x, posi, p.z});
}

char Cabinet4_button::reading() const {
    // States 0 to 5 stand at levels 1, 2, 3, 4, 3, 2.
    static constexpr char kLevel[] = {'1', '2', '3', '4', '3', '2'};
    return button >= 0 && button <= 5 ? kLevel[button] : '?';
}

}  // namespace sr::rooms::room4
