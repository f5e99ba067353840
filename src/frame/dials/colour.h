// Colour equality and the colour dial's cycle, shared by the dials and the
// rooms' colour checkers.
#pragma once

#include <array>

#include "platform/types.h"

namespace sr::frame {

// Equal when the squared differences of all four channels sum below 1e-10
// (single precision), so colours that went through float maths still match.
inline bool same_colour(const Color& a, const Color& b) { return colour_distance2(a, b) < 1e-10f; }

// The colour dial's values, in order, all at alpha 0.3; magenta wraps to red.
inline constexpr float kDialAlpha = 0.3f;
inline constexpr std::array<Color, 6> kColourCycle{{
    {1, 0, 0, kDialAlpha},  // red
    {0, 1, 0, kDialAlpha},  // green
    {0, 0, 1, kDialAlpha},  // blue
    {1, 1, 0, kDialAlpha},  // yellow
    {0, 1, 1, kDialAlpha},  // cyan
    {1, 0, 1, kDialAlpha},  // magenta
}};

// The colour after `c` on the cycle; a colour off the cycle stays as it is.
inline Color next_colour(const Color& c) {
    for (size_t i = 0; i < kColourCycle.size(); ++i)
        if (same_colour(c, kColourCycle[i])) return kColourCycle[(i + 1) % kColourCycle.size()];
    return c;
}

}  // namespace sr::frame
