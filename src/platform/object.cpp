/*
 * Keeps the object tree with its transforms, components and scripts, and tells the world when
 * something changes. World positions, rotations and the shown state are worked out by walking up
 * the parents at each call, so moving or switching a parent needs no update of its children. An
 * object that becomes shown has its subtree awakened from the top down. Removal takes two stages:
 * destroy() only schedules it, and mark_destroyed() later flags the whole subtree.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/script.h"
#include "platform/world.h"

namespace sr {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns x towards y: {1, 0} by 90 degrees becomes about {0, 1}. The depth is kept.
Vec3 rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

World& Component::world() const { return owner_->world(); }
void Component::touch() const {
    // A component not yet attached has no owner, and so no world to tell.
    if (owner_) owner_->world().touch();
}

bool HitArea::contains(Vec2 p) const {
    Vec3 c = object().world_position();
    float cx = c.x + offset_.x, cy = c.y + offset_.y;
    if (shape_ == Shape::Circle) {
        float dx = p.x - cx, dy = p.y - cy;
        // Compares squares to spare a root; points exactly on the edge count as inside.
        return dx * dx + dy * dy <= radius_ * radius_;
    }
    // The size is the full extent: a box of size {2, 1} centred on 0 takes x from -1 to 1 and y
    // from -0.5 to 0.5.
    return std::fabs(p.x - cx) <= size_.x / 2 && std::fabs(p.y - cy) <= size_.y / 2;
}

void AudioSource::set_volume(float v) {
    // Out-of-range volumes are limited, so 1.5 is stored and sent as 1.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    world().audio().set_volume(channel_, volume_);
}
void AudioSource::set_loop(bool on) {
    loop_ = on;
    world().audio().set_loop(channel_, on);
}
void AudioSource::play() { world().audio().play(channel_, clip_); }
void AudioSource::stop() { world().audio().stop(channel_); }
void AudioSource::configure() {
    world().audio().set_volume(channel_, volume_);
    world().audio().set_loop(channel_, loop_);
}

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
GameObject::~GameObject() = default;

// Looks at direct children only and returns the first match; one whose destruction is still
// pending is found.
GameObject* GameObject::child(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::shown() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::set_active(bool on) {
    if (on == active_ || destroyed_) return;
    active_ = on;
    world_->touch();
    // Needs active_ set first, since shown() reads it. Under a hidden parent nothing wakes until
    // that parent is switched on.
    if (on && shown()) awaken_shown();
    if (thing_id_ >= 0) world_->thing_switched(*this, on);
}

void GameObject::awaken_shown() {
    world_->awaken(*this);
    // Goes by index and rereads the size each time, because an awakened script may add children,
    // which would invalidate iterators.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_ && !children_[i]->destroyed_) children_[i]->awaken_shown();
}

void GameObject::set_local_position(Vec3 p) {
    if (p == position_) return;
    position_ = p;
    world_->touch();
}

// The offset follows the object's own rotation: turned by 90 degrees, a move of {1, 0, 0} adds
// about {0, 1, 0} to its local position.
void GameObject::move(Vec3 offset) { set_local_position(position_ + rotate(offset, rotation_)); }

Vec3 GameObject::world_position() const {
    // Layer contents are placed directly in reference pixels, whatever
    // their parents: what a maker writes is where it shows.
    if (!parent_ || layer()) return position_;
    // With the parent at {5, 0} turned by 90 degrees, a child at {1, 0} lands at about {5, 1}.
    return parent_->world_position() + rotate(position_, parent_->world_rotation());
}

float GameObject::world_rotation() const {
    return parent_ && !layer() ? parent_->world_rotation() + rotation_ : rotation_;
}

void GameObject::set_rotation(float degrees) {
    float parent_rot = parent_ && !layer() ? parent_->world_rotation() : 0;
    // Stores what is left after the parent's share: 90 under a parent at 30 gives a local 60.
    float r = degrees - parent_rot;
    if (r == rotation_) return;
    rotation_ = r;
    world_->touch();
}

GameObject* GameObject::layer() const {
    // Starts at the object itself, so an object with a canvas is its own layer.
    for (GameObject* o = const_cast<GameObject*>(this); o; o = o->parent_)
        if (o->canvas_) return o;
    return nullptr;
}

void GameObject::set_thing(std::string thing, std::string state, std::string where) {
    thing_ = std::make_unique<ThingTag>(ThingTag{std::move(thing), std::move(state), std::move(where)});
}

template <class C>
C& GameObject::attach(std::unique_ptr<C>& slot) {
    // Adding a component twice returns the existing one with its settings, so pointers to it stay
    // valid.
    if (!slot) {
        slot = std::make_unique<C>();
        static_cast<Component*>(slot.get())->owner_ = this;
    }
    world_->touch();
    return *slot;
}

Sprite& GameObject::add_sprite() { return attach(sprite_); }
Image& GameObject::add_image() { return attach(image_); }
Text& GameObject::add_text() { return attach(text_); }
HitArea& GameObject::add_hit_area() { return attach(hit_); }
Camera& GameObject::add_camera() { return attach(camera_); }
Canvas& GameObject::add_canvas() { return attach(canvas_); }
AudioSource& GameObject::add_audio() { return attach(audio_); }

Script& GameObject::add_script(std::unique_ptr<Script> s) {
    s->owner_ = this;
    scripts_.push_back(std::move(s));
    Script& added = *scripts_.back();
    world_->script_added(added);
    // On a hidden object the script waits until awaken_shown() reaches it.
    if (shown()) world_->awaken(*this);
    return added;
}

GameObject& GameObject::add_child(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    world_->touch();
    return *children_.back();
}

// Passes ownership to the caller, or returns null if the object is not a direct child. The
// released object then counts as a root.
std::unique_ptr<GameObject> GameObject::release_child(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void GameObject::destroy() {
    // Repeated calls do nothing, so an object is scheduled only once.
    if (destroyed_ || destroy_pending_) return;
    destroy_pending_ = true;
    world_->schedule_destroy(*this);
}

void GameObject::mark_destroyed() {
    destroyed_ = true;
    // Flags the scripts too, so holders of a script pointer can ask destroyed() on it directly.
    for (auto& s : scripts_) static_cast<Component*>(s.get())->destroyed_ = true;
    for (auto& c : children_) c->mark_destroyed();
}

}  // namespace sr
