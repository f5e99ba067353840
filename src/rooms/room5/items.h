// Room 5's door-knob spot and exit door; the inventory is frame rows from
// the item table.
#pragma once

#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

}  // namespace sr::rooms::room5
