// The picture puzzle: four push buttons on the picture. Down, left, right,
// down, up takes the picture away and uncovers the safe.
#pragma once

#include "platform/registry.h"

namespace sr::rooms::room1 {

// Its four buttons, rows of the frame's ordered-press lock.
void register_picture_puzzle(KindTable& t);

}  // namespace sr::rooms::room1
