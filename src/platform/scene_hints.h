// A room's hint table, read from its scene file as plain data: the frame
// decides what the conditions mean and when a step shows.
#pragma once

#include <string>
#include <vector>

namespace sr {

// One test that a step is done. `test` is one of kHintTests; `names` the
// objects it looks at (a thing's name for "thing", with its `state`).
struct HintCondition {
    std::string test;
    std::vector<std::string> names;
    std::string state;
    int line = 0;
};

struct HintStep {
    std::string en, ja;    // the first line: where to look
    std::string en2, ja2;  // the plainer one: what to do
    std::vector<HintCondition> done;  // all hold: the step is done; none: never (the door)
    std::string file;
    int line = 0;
};

// gone: destroyed or never there; hidden / shown: the object's own switch;
// spent: an icon used up; in_bar: an icon shown in the bar; thing: a thing in a state.
inline constexpr const char* kHintTests[] = {"gone", "hidden", "shown", "spent", "in_bar", "thing"};

}  // namespace sr
