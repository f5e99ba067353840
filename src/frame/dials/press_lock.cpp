/*
 * Runs a press as a coroutine: the button shows itself pushed, waits, restores its picture, then
 * moves the shared counter and perhaps opens the lock. The integer lives in the holding button,
 * and the others reach it through holder_. A button that opens plays its steps in order and
 * destroys itself last.
 */
#include "frame/dials/press_lock.h"

#include <algorithm>

#include "frame/kit.h"
#include "frame/navigation/navigation.h"

namespace sr::frame {

Press_lock::Shape::Shape(PressRule r) : rule(std::move(r)) {
    names.object(rule.pushed);
    names.object(rule.normal);
    if (rule.glimpse_dx || rule.glimpse_dy) names.object("maincamera");
    names.clip(rule.click);
    names.steps(rule.opening);
}

// One field name from the rule binds to the integer on the holding button and to the reference on
// the others.
void Press_lock::own_fields(FieldVisitor& f) {
    if (shape_->rule.holds)
        f(shape_->rule.counter.c_str(), count_);
    else
        f(shape_->rule.counter.c_str(), holder_);
    bag_.visit(f);
}

int* Press_lock::counter() {
    if (shape_->rule.holds) return &count_;
    // The reference must be the holder itself: buttons never chain.
    if (!holder_ || holder_->destroyed() || !holder_->shape_->rule.holds) return nullptr;
    return &holder_->count_;
}

int Press_lock::count() const {
    int* n = const_cast<Press_lock*>(this)->counter();
    return n ? *n : 0;
}

Sequence Press_lock::push() {
    const PressRule& r = shape_->rule;
    const Clip* click = bag_.clip(r.click);
    GameObject *pushed = bag_.object(r.pushed), *normal = bag_.object(r.normal);
    if (click && !r.click_after) play_se(world(), *click);
    show(pushed);
    hide(normal);
    if (r.glimpse_dx || r.glimpse_dy)
        co_await glimpse(*this, bag_.object("maincamera"), {r.glimpse_dx * kViewStepX, r.glimpse_dy * kViewStepY, 0},
                         r.press_time);
    else
        co_await wait(r.press_time);
    hide(pushed);
    show(normal);
    if (click && r.click_after) play_se(world(), *click);

    // Fetched after the wait, because the holder may be destroyed meanwhile; without a counter the
    // press is only for show.
    int* n = counter();
    if (!n) co_return;
    // With advance {1} and otherwise 0, a counter of 1 becomes 2, and 2 falls back to 0.
    auto rule = [&] {
        *n = std::find(r.advance.begin(), r.advance.end(), *n) != r.advance.end() ? *n + 1 : r.otherwise;
    };
    // With opens_at 2, check_first needs the counter at 2 before this press; otherwise a press
    // that moves it from 1 to 2 opens at once.
    if (r.check_first) {
        if (*n != r.opens_at) {
            rule();
            co_return;
        }
    } else {
        rule();
        if (*n != r.opens_at) co_return;
    }
    for (const Step& s : r.opening) {
        if (s.after > 0) co_await wait(s.after);
        carry_out(world(), s, bag_);
    }
    object().destroy();
}

}  // namespace sr::frame
