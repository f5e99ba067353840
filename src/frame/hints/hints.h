// Help when stuck: the hint button reads the room's hint table (scene data)
// and shows the current step's line in a caption box over the room.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// Whether the condition holds in the scene as it is now.
bool hint_condition_holds(const World& w, const HintCondition& c);
// All its conditions hold; a step without any (the door) is never done.
bool hint_done(const World& w, const HintStep& step);
// The first step not done, counting from 0; -1 when the scene has no table.
// Past every step it is the last one.
int current_hint(const World& w);
// Why the condition cannot be read in this scene (a name that is not one
// object, a thing that has no such state); empty when it can.
std::string hint_condition_problem(const World& w, const HintCondition& c);

// In the bar: a press shows the current step's first line; a second press
// within the same step its plainer line. Takes presses only while the
// arrows are shown (no panel, no exit) and no fade runs; it changes nothing
// in the room.
class Hint_button : public Script {
public:
    GameObject* hint_layer = nullptr;    // the layer that holds the box and takes every press
    GameObject* hint_heading = nullptr;  // "Hint" / "Another hint"
    GameObject* hint_line = nullptr;     // the step's line
    GameObject* move = nullptr;          // the arrows: hidden under a panel and during an exit
    Clip click;
    SR_FIELDS(hint_layer, hint_heading, hint_line, move, click)
    void on_press() override;

private:
    int step_ = -1;   // the step last shown
    int presses_ = 0; // presses within it
};

// On the box and the layer behind it: any press closes the box.
class Hint_close : public Script {
public:
    GameObject* hint_layer = nullptr;
    Clip cancel;
    SR_FIELDS(hint_layer, cancel)
    void on_press() override;
};

}  // namespace sr::frame
