// Shelf 2's push panels: eight tiles that show no state. The order 2, 5, 4, 1
// opens the shelf; panel 2 holds the count of how far the order has come.
#pragma once

#include "platform/registry.h"

namespace sr::rooms::room5 {

// The tiles, rows of the frame's ordered-press lock.
void register_push_panels(KindTable& t);

}  // namespace sr::rooms::room5
