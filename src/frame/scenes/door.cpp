/*
 * Runs a door's opening as one coroutine: key check, spending the key, hiding the arrows, the
 * timeline, and only then the exit. The Shape collects every field name this needs, so that bag_
 * can look each one up.
 */
#include "frame/scenes/door.h"

#include "frame/kit.h"
#include "frame/scenes/rooms.h"

namespace sr::frame {

Exit_door::Shape::Shape(ExitDoor d) : door(std::move(d)) {
    names.steps(door.steps);
    names.object(door.key_icon);
    names.object("move");
    names.object("move2");
    names.clip(door.rattle);
}

Sequence Exit_door::open() {
    const ExitDoor& d = shape_->door;
    // Returns before the hit area is touched, so the door can be tried again.
    if (d.key && !in_hand(world(), d.key)) {
        if (const Clip* c = bag_.clip(d.rattle)) play_se(world(), *c);
        co_return;
    }
    if (d.key) spend(world(), bag_.object(d.key_icon), d.key);
    if (HitArea* h = object().hit_area()) h->set_enabled(false);  // no second opening
    hide(bag_.object("move"));
    hide(bag_.object("move2"));
    for (const Step& s : d.steps) {
        if (s.after > 0) co_await wait(s.after);
        carry_out(world(), s, bag_);
    }
    exit_room(world(), d.room);
}

}  // namespace sr::frame
