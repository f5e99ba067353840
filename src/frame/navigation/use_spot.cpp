/*
 * Plays a spot's timeline as a coroutine, each step first waiting out its own delay.
 */
#include "frame/navigation/use_spot.h"

#include "frame/kit.h"

namespace sr::frame {

Use_spot::Shape::Shape(SpotUse u) : use(std::move(u)) {
    names.steps(use.steps);
    names.steps(use.refused);
}

Sequence Use_spot::use() {
    const SpotUse& u = shape_->use;
    // Decided once, before any step runs, so a step that spends the item changes neither the list
    // nor the ending.
    const bool held = !u.needs || in_hand(world(), u.needs);
    for (const Step& s : held ? u.steps : u.refused) {
        if (s.after > 0) co_await wait(s.after);
        carry_out(world(), s, bag_);
    }
    if (held && !u.stays) object().destroy();
}

}  // namespace sr::frame
