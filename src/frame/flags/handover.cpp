#include "frame/flags/handover.h"

#include "frame/flags/flags.h"
#include "frame/sound/sound.h"

namespace sr::frame {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}
}  // namespace

void Item_change::on_press() {
    play_se(world(), itemsound);
    FlagManager& f = flags(world());
    f.ResetFlags();
    f.set(number2, true);
    show(item2, true);
    show(item1, false);
    show(item2_b, true);
    show(item1_b, false);
}

void Move_item::on_press() {
    show(item2, true);
    show(item1, false);
}

}  // namespace sr::frame
