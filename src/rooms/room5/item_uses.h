// Where Room 5's items are used: the pliers on the umbrella's chain, the
// umbrella on the pendant lamp (it is not used up), the small key on the
// trunk, the light in the desk lamp, the brush on the picture and the knob
// in the door.
#pragma once

#include "platform/registry.h"

namespace sr::rooms::room5 {

// Rows of the frame's item-use spot.
void register_item_uses(KindTable& t);

}  // namespace sr::rooms::room5
