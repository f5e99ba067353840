// Inventory icons: the item-slot press rule and the generic slot script.
#pragma once

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// A press on the icon of item `index`: takes it in hand (putting back any
// other), or puts it back when it is already in hand. Indices outside the
// flags change nothing, so a mistyped index never drops the item in hand.
void item_slot_press(World& w, int index);

class Item : public Script {
public:
    int itemnumber = 0;
    SR_FIELDS(itemnumber)
    void on_press() override;
};

}  // namespace sr::frame
