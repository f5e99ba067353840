/*
 * Finds a colour's entry in a fixed table and hands out either the whole table or a pointer into
 * it. The table is constant for the whole run, so these pointers stay valid.
 */
#include "platform/colour_symbols.h"

#include <array>
#include <cmath>

namespace sr {

namespace {

constexpr std::array<ColourSymbol, 8> kSymbols{{
    {"red", {1, 0, 0, 1}, "circle", "frame/symbols/circle.svg"},
    {"green", {0, 1, 0, 1}, "triangle", "frame/symbols/triangle.svg"},
    {"blue", {0, 0, 1, 1}, "square", "frame/symbols/square.svg"},
    {"yellow", {1, 1, 0, 1}, "star", "frame/symbols/star.svg"},
    {"cyan", {0, 1, 1, 1}, "diamond", "frame/symbols/diamond.svg"},
    {"magenta", {1, 0, 1, 1}, "cross", "frame/symbols/cross.svg"},
    {"white", {1, 1, 1, 1}, "ring", "frame/symbols/ring.svg"},
    {"black", {0, 0, 0, 1}, "bar", "frame/symbols/bar.svg"},
}};

}  // namespace

std::span<const ColourSymbol> colour_symbols() { return kSymbols; }

const ColourSymbol* symbol_for(const Color& c) {
    // The rooms set exact components; a little slack covers float round trips.
    for (const ColourSymbol& s : kSymbols) {
        // Alpha is left out, so a half-clear red still gives the circle. Entries lie a full 1
        // apart in some component, so at most one can match.
        if (std::fabs(s.colour.r - c.r) < 1e-3f && std::fabs(s.colour.g - c.g) < 1e-3f &&
            std::fabs(s.colour.b - c.b) < 1e-3f)
            return &s;
    }
    return nullptr;
}

}  // namespace sr
