#include "frame/scenes/door.h"

#include <algorithm>

#include "frame/kit.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::frame {

namespace {
void add_once(std::vector<std::string>& names, const std::string& n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
}
}  // namespace

Exit_door::Shape::Shape(ExitDoor d) : door(std::move(d)) {
    for (const DoorStep& s : door.steps) {
        for (const auto& n : s.hides) add_once(objects, n);
        for (const auto& n : s.shows) add_once(objects, n);
    }
    add_once(objects, door.key_icon);
    if (std::any_of(door.steps.begin(), door.steps.end(), [](const DoorStep& s) { return s.camera_dy != 0; }))
        add_once(objects, "maincamera");
    add_once(clips, door.rattle);
    for (const DoorStep& s : door.steps) add_once(clips, s.sound);
    add_once(objects, "move");
    add_once(objects, "move2");
}

Exit_door::Exit_door(std::shared_ptr<const Shape> shape)
    : shape_(std::move(shape)), objects_(shape_->objects.size(), nullptr), clips_(shape_->clips.size()) {}

void Exit_door::own_fields(FieldVisitor& f) {
    for (size_t i = 0; i < objects_.size(); ++i) f(shape_->objects[i].c_str(), objects_[i]);
    for (size_t i = 0; i < clips_.size(); ++i) f(shape_->clips[i].c_str(), clips_[i]);
}

GameObject* Exit_door::object_field(const std::string& name) const {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (shape_->objects[i] == name) return objects_[i];
    return nullptr;
}

const Clip* Exit_door::clip_field(const std::string& name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (shape_->clips[i] == name) return &clips_[i];
    return nullptr;
}

Sequence Exit_door::open() {
    const ExitDoor& d = shape_->door;
    if (d.key && !in_hand(world(), d.key)) {
        if (const Clip* c = clip_field(d.rattle)) play_se(world(), *c);
        co_return;
    }
    if (d.key) spend(world(), object_field(d.key_icon), d.key);
    if (HitArea* h = object().hit_area()) h->set_enabled(false);  // no second opening
    hide(object_field("move"));
    hide(object_field("move2"));
    for (const DoorStep& s : d.steps) {
        if (s.after > 0) co_await wait(s.after);
        if (const Clip* c = clip_field(s.sound)) play_se(world(), *c);
        for (const auto& n : s.hides) hide(object_field(n));
        for (const auto& n : s.shows) show(object_field(n));
        if (s.camera_dy) step_camera(object_field("maincamera"), {0, s.camera_dy * kViewStepY, 0});
    }
    exit_room(world(), d.room);
}

}  // namespace sr::frame
