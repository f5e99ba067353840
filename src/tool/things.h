// Checks that every view of a room shows each thing in the same state: the
// rules lint reads off a scene, and the agreement the runner and the monkey
// check after every frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/world.h"

namespace sr::tool {

// "file:line" the scene wrote the object at (read in strict mode), else its path.
std::string source_of(const GameObject& o);
// "view (1, 0) view_desk": the view's cell, and the name of its group if it has one.
std::string view_label(const World& w, ViewCell cell);
// Every view of the scene that holds a world picture, in grid order.
std::vector<ViewCell> scene_views(const World& w);

// Lint's faults about things, each "file:line: message": a view that lacks a
// picture or placeholder for one of its thing's states, a state only one view
// knows, and pictures of one thing and state from different drawings or at
// different aspect ratios.
std::vector<std::string> thing_faults(const World& w);

// Lint's faults about way-back arrows (hotspots drawn from frame/arrow_*.svg)
// whose box overlaps another hotspot of the same view. Needs the scene read in
// strict mode (each object knows its file:line).
std::vector<std::string> arrow_faults(const World& w);

// After every frame: the pictures of each thing actually shown in the shown
// views (own switch and every parent up to the view) are all the pictures of
// one state, or none, and each still draws the picture it was loaded with.
class Agreement {
public:
    // Empty when every thing agrees, else what disagrees. Looks again only
    // when something visible changed.
    std::string check(const World& w);

private:
    int loads_ = -1;
    uint64_t version_ = 0;
    std::map<const GameObject*, std::string> drawing_;       // as loaded
    std::map<const GameObject*, const GameObject*> roots_;  // each picture's view group
};

}  // namespace sr::tool
