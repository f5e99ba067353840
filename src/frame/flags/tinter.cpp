/*
 * Colours one slot's backdrop from the selection flags; the list overload only copies its indices
 * into a vector for the other one.
 */
#include "frame/flags/tinter.h"

#include "frame/flags/flags.h"

namespace sr::frame {

void tint_backdrop(World& w, GameObject* backdrop, std::initializer_list<int> indices) {
    tint_backdrop(w, backdrop, std::vector<int>(indices));
}

void tint_backdrop(World& w, GameObject* backdrop, const std::vector<int>& indices) {
    if (!backdrop) return;
    FlagManager& f = flags(w);
    bool lit = false;
    // An empty list, or one with only out-of-range indices, leaves the backdrop grey.
    for (int k : indices) lit = lit || f.get(k);
    const Color c = lit ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
    if (Image* img = backdrop->image())
        img->set_colour(c);
    else if (Sprite* spr = backdrop->sprite())
        spr->set_colour(c);
}

}  // namespace sr::frame
