/*
 * Swaps inventory icons on a press and, for Item_change, clears every flag before setting the new
 * one, so at most one stays true.
 */
#include "frame/flags/handover.h"

#include "frame/flags/flags.h"
#include "frame/kit.h"
#include "frame/sound/sound.h"

namespace sr::frame {

void Item_change::on_press() {
    play_se(world(), itemsound);
    FlagManager& f = flags(world());
    f.ResetFlags();
    f.set(number2, true);
    show(item2);
    hide(item1);
    show(item2_b);
    hide(item1_b);
}

void Move_item::on_press() {
    show(item2);
    hide(item1);
}

}  // namespace sr::frame
