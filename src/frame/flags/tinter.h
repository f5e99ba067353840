// The rule every room's backdrop tinter follows, one slot at a time.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/object.h"
#include "platform/world.h"

namespace sr::frame {

// White while any item of the slot's group is in hand, grey otherwise. Only
// the colour changes, never whether the backdrop is shown. Null does nothing.
void tint_backdrop(World& w, GameObject* backdrop, std::initializer_list<int> indices);
void tint_backdrop(World& w, GameObject* backdrop, const std::vector<int>& indices);

}  // namespace sr::frame
