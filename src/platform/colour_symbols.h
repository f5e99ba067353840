// Colours you can read without colour: the one table of the colours the
// rooms show on their colour pieces (the six of the colour dial's cycle, and
// black and white of the lamp), each with a shape of its own. A sprite marked
// as a colour piece gets its colour's shape drawn over it; the clues show the
// same shapes beside their colours.
#pragma once

#include <span>

#include "platform/types.h"

namespace sr {

struct ColourSymbol {
    const char* name;     // "red"
    Color colour;         // alpha is ignored: the rooms use several
    const char* shape;    // "circle", for the player who reads the shapes
    const char* picture;  // drawn white on a dark outline, so it reads on any colour
};

std::span<const ColourSymbol> colour_symbols();

// The table's entry for a colour (its red, green and blue), or null.
const ColourSymbol* symbol_for(const Color& c);

}  // namespace sr
