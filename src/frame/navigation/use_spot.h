// A spot that the item in hand is used on, or that acts at a press: one
// class, each room's spot a row whose timeline is data. With the item in
// hand (or with none needed) its steps run and, unless it `stays`, the spot
// is destroyed at the end; without it, the `refused` steps run.
//
//   frame::use_spot(t, "Use_knob", {.needs = item::knob, .steps = {{.sound = "itemuse",
//                   .spends = {{"knob", item::knob}}, .shows = {"main_knob", "door2", "door_open"}}}});
#pragma once

#include <memory>
#include <vector>

#include "frame/steps.h"
#include "platform/script.h"

namespace sr::frame {

struct SpotUse {
    int needs = 0;  // the item that must be in hand; 0: none
    std::vector<Step> steps = {};
    std::vector<Step> refused = {};
    bool stays = false;
};

class Use_spot : public Script {
public:
    struct Shape {
        SpotUse use;
        BagNames names;
        explicit Shape(SpotUse u);
    };
    explicit Use_spot(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)), bag_(shape_->names) {}
    void own_fields(FieldVisitor& f) override { bag_.visit(f); }
    void on_press() override { run(use()); }
    Sequence use();

private:
    std::shared_ptr<const Shape> shape_;
    FieldBag bag_;
};

}  // namespace sr::frame
