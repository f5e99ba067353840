// Every room's exit door: one class, each room's door a row of it whose
// timeline (key, sounds, waits, what it shows and hides) is data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/steps.h"
#include "platform/script.h"

namespace sr::frame {

struct ExitDoor {
    int room = 0;               // whose exit hand-over ends it
    int key = 0;                // the item in hand that opens it, spent; 0: it opens at a press
    std::string key_icon = {};  // the key's icon field
    std::string rattle = {};    // a clip field played without the key; empty: nothing
    std::vector<Step> steps = {};
};

// The press that opens it switches its own hit area off (no second
// opening) and hides the arrows (`move`, `move2`); the last step is the
// exit hand-over.
class Exit_door : public Script {
public:
    struct Shape {
        ExitDoor door;
        BagNames names;
        explicit Shape(ExitDoor d);
    };
    explicit Exit_door(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)), bag_(shape_->names) {}
    void own_fields(FieldVisitor& f) override { bag_.visit(f); }
    void on_press() override { run(open()); }
    Sequence open();

private:
    std::shared_ptr<const Shape> shape_;
    FieldBag bag_;
};

}  // namespace sr::frame
