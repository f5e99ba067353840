// The three button-sequence locks: the bedside table's six buttons, the
// cabinet box's three and the table's four. No display and no OK button:
// each press clicks, shows the panel with that button pushed for 0.1 s and
// then moves the lock's counter by the button's rule; one button opens.
#pragma once

#include "platform/registry.h"

namespace sr::rooms::room3 {

// Their thirteen buttons, rows of the frame's ordered-press lock.
void register_button_locks(KindTable& t);

}  // namespace sr::rooms::room3
