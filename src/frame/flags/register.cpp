/*
 * Enters the flag store, the generic slot script and the item-swapping hotspots in the table.
 */
#include "frame/flags/flags.h"
#include "frame/flags/handover.h"
#include "frame/flags/items.h"
#include "frame/registry.h"

namespace sr::frame {

void register_flags(KindTable& t) {
    t.add<FlagManager>();
    t.add<Item>();
    t.add<Item_change>();
    t.add<Move_item>();
}

}  // namespace sr::frame
