// Lint's size rules for a phone held sideways, 360 CSS px tall (a CSS pixel
// is three pixels of the 1080-high design frame): every caption at least
// 36 design px, and every press area reached by presses over at least
// 120 x 120 through its centre, counting the hit test's touch margin (so a
// small area passes where its neighbours leave it room). An object whose
// scene says `small: why` may be smaller; one that says it needlessly is a
// fault too.
#pragma once

#include <string>
#include <vector>

#include "platform/world.h"

namespace sr::tool {

constexpr float kLeastCaption = 36;

// Each fault as "file:line: message"; needs the scene read in strict mode.
std::vector<std::string> size_faults(const World& w);

// The same rule for what is on screen now: the press areas shown in the
// camera's view and on the layers, among each other (the runner's --sizes).
std::vector<std::string> press_faults_now(const World& w);

}  // namespace sr::tool
