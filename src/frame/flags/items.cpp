/*
 * Toggles an item's flag on a press; taking one in hand clears the others first, so two are never
 * held.
 */
#include "frame/flags/items.h"

#include "frame/flags/flags.h"

namespace sr::frame {

void item_slot_press(World& w, int index) {
    FlagManager& f = flags(w);
    if (index < 0 || index >= static_cast<int>(f.flags.size())) return;
    if (!f.get(index)) {
        f.ResetFlags();
        f.set(index, true);
    } else {
        f.set(index, false);
    }
}

void Item::on_press() { item_slot_press(world(), itemnumber); }

}  // namespace sr::frame
