// The ordered-press locks: buttons that show no state and open when pressed
// in the right order. One button holds the lock's counter, the others reach
// it through a reference; each press clicks, shows itself pushed for a
// moment and then moves the counter by its rule; one button opens. Every
// button is a row of this class with its rule as data:
//
//   frame::press_lock(t, "Bed_panel3", {.counter = "Num", .advance = {1},
//                                       .pushed = "bedtable_panel3", .normal = "bedtable_panel"});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/steps.h"
#include "platform/script.h"
#include "platform/types.h"

namespace sr::frame {

struct PressRule {
    // The counter's field on the button that holds it (`holds`), else the
    // reference field to that button.
    std::string counter = {};
    bool holds = false;
    // The counter's values from which a press moves it on by one; from any
    // other value it becomes `otherwise`.
    std::vector<int> advance = {};
    int otherwise = 0;
    // The counter value at which a press opens the lock (-1: this button
    // never opens), compared before the rule (`check_first`) or after it.
    int opens_at = -1;
    bool check_first = true;
    // The press: its click (played after the push with `click_after`), the
    // picture shown pushed and the one hidden meanwhile, or a glimpse of the
    // camera (`maincamera`) by view steps; for `press_time` seconds.
    std::string click = "kachi";
    bool click_after = false;
    std::string pushed = {}, normal = {};
    int glimpse_dx = 0, glimpse_dy = 0;
    double press_time = 0.1;
    // What opening does, step by step; then the button is destroyed.
    std::vector<Step> opening = {};
};

class Press_lock : public Script {
public:
    struct Shape {
        PressRule rule;
        BagNames names;
        explicit Shape(PressRule r);
    };
    explicit Press_lock(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)), bag_(shape_->names) {}
    void own_fields(FieldVisitor& f) override;
    void on_press() override { run(push()); }
    Sequence push();

    // The lock's counter (on the button that holds it; 0 without one).
    int count() const;

private:
    int* counter();
    std::shared_ptr<const Shape> shape_;
    FieldBag bag_;
    int count_ = 0;
    Press_lock* holder_ = nullptr;
};

}  // namespace sr::frame
