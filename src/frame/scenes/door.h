// Every room's exit door: one class, each room's door a row of it whose
// timeline (key, sounds, waits, what it shows and hides) is data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/script.h"

namespace sr::frame {

// One moment of a door's opening, `after` seconds after the one before it:
// its sound, then what it hides and shows, then the camera's view steps.
struct DoorStep {
    double after = 0;
    std::string sound = {};  // a clip field
    std::vector<std::string> hides = {}, shows = {};
    int camera_dy = 0;  // moves the field `maincamera`
};

struct ExitDoor {
    int room = 0;      // whose exit hand-over ends it
    int key = 0;       // the item in hand that opens it, spent; 0: it opens at a press
    std::string key_icon = {};  // the key's icon field
    std::string rattle = {};    // a clip field played without the key; empty: nothing
    std::vector<DoorStep> steps = {};
};

// The press that opens it switches its own hit area off (no second
// opening) and hides the arrows (`move`, `move2`); the last step is the
// exit hand-over.
class Exit_door : public Script {
public:
    struct Shape;  // the door's data and its field names, shared by its scripts
    explicit Exit_door(std::shared_ptr<const Shape> shape);
    void own_fields(FieldVisitor& f) override;
    void on_press() override { run(open()); }
    Sequence open();

private:
    GameObject* object_field(const std::string& name) const;
    const Clip* clip_field(const std::string& name) const;
    std::shared_ptr<const Shape> shape_;
    std::vector<GameObject*> objects_;
    std::vector<Clip> clips_;
};

struct Exit_door::Shape {
    ExitDoor door;
    std::vector<std::string> objects, clips;  // its field names
    explicit Shape(ExitDoor d);
};

}  // namespace sr::frame
