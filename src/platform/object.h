// Scene objects and their built-in components.
//
// Objects own their children and their components. A destroyed object is
// detached at the end of the step and parked until its scene unloads, so a
// pointer that a script still holds never dangles: it just points at an
// object that is no longer shown and takes no presses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace sr {

class World;
class GameObject;
class Script;

class Component {
public:
    virtual ~Component() = default;
    GameObject& object() const { return *owner_; }
    World& world() const;
    bool destroyed() const { return destroyed_; }

protected:
    // Every visible change goes through here so the player can skip
    // redrawing frames in which nothing changed.
    void touch() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool destroyed_ = false;
};

// A picture placed in the world, in world units.
class Sprite : public Component {
public:
    const std::string& picture() const { return picture_; }
    void set_picture(std::string p) { picture_ = std::move(p); touch(); }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s) { size_ = s; touch(); }
    const Color& colour() const { return colour_; }
    void set_colour(const Color& c) { if (!(c == colour_)) { colour_ = c; touch(); } }
    int order() const { return order_; }
    void set_order(int o) { order_ = o; touch(); }
    // A colour piece: its colour's shape is drawn over it (colour_symbols.h).
    bool colour_piece() const { return colour_piece_; }
    void set_colour_piece(bool on) { colour_piece_ = on; touch(); }

private:
    std::string picture_;
    Vec2 size_{1, 1};
    Color colour_{};
    int order_ = 0;
    bool colour_piece_ = false;
};

// A picture on an on-screen layer, in 1920 x 1080 reference pixels,
// centred on its object's position. No picture means a plain rectangle.
class Image : public Component {
public:
    const std::string& picture() const { return picture_; }
    void set_picture(std::string p) { picture_ = std::move(p); touch(); }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s) { size_ = s; touch(); }
    const Color& colour() const { return colour_; }
    void set_colour(const Color& c) { if (!(c == colour_)) { colour_ = c; touch(); } }
    bool press_target() const { return press_target_; }
    void set_press_target(bool on) { press_target_ = on; }

private:
    std::string picture_;
    Vec2 size_{100, 100};
    Color colour_{};
    bool press_target_ = true;
};

enum class Align { Left, Centre, Right };

// A text label: reference pixels on a layer, world units elsewhere.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string t) { if (t != text_) { text_ = std::move(t); touch(); } }
    float size() const { return size_; }
    void set_size(float s) { size_ = s; touch(); }
    const Color& colour() const { return colour_; }
    void set_colour(const Color& c) { if (!(c == colour_)) { colour_ = c; touch(); } }
    Align align() const { return align_; }
    void set_align(Align a) { align_ = a; touch(); }
    // Lines wider than this wrap (0: no wrapping). Same units as size.
    float width() const { return width_; }
    void set_width(float w) { width_ = w; touch(); }
    bool bold() const { return bold_; }
    void set_bold(bool b) { bold_ = b; touch(); }

private:
    std::string text_;
    float size_ = 40;
    Color colour_{0, 0, 0, 1};
    Align align_ = Align::Centre;
    float width_ = 0;
    bool bold_ = false;
};

// A pressable area of a world object, in its local units.
class HitArea : public Component {
public:
    enum class Shape { Box, Circle };
    Shape shape() const { return shape_; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; }
    Vec2 size() const { return size_; }          // box
    void set_size(Vec2 s) { size_ = s; }
    float radius() const { return radius_; }     // circle
    void set_radius(float r) { radius_ = r; }
    void set_shape(Shape s) { shape_ = s; }
    bool contains(Vec2 world_point) const;

private:
    Shape shape_ = Shape::Box;
    bool enabled_ = true;
    Vec2 offset_{};
    Vec2 size_{1, 1};
    float radius_ = 0.5f;
};

// Orthographic camera, 10 units tall, looking along the depth axis.
class Camera : public Component {
public:
    static constexpr float kViewHeight = 10.0f;
    const Rect& viewport() const { return viewport_; }
    void set_viewport(const Rect& r) { if (!(r == viewport_)) { viewport_ = r; touch(); } }

private:
    Rect viewport_{};
};

// A screen-space layer. Its descendants are placed in reference pixels,
// origin top-left, y down. Higher order draws on top.
class Canvas : public Component {
public:
    static constexpr float kRefWidth = 1920.0f;
    static constexpr float kRefHeight = 1080.0f;
    int order() const { return order_; }
    void set_order(int o) { order_ = o; touch(); }

private:
    int order_ = 0;
};

enum class Channel { Effects = 0, Music = 1 };

// A clip of sound, by name ("kachi"). Empty means silence.
struct Clip {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Clip&) const = default;
};

// Handle on one of the two audio channels of the platform.
class AudioSource : public Component {
public:
    Channel channel() const { return channel_; }
    void set_channel(Channel c) { channel_ = c; }
    const Clip& clip() const { return clip_; }
    void set_clip(const Clip& c) { clip_ = c; }
    float volume() const { return volume_; }
    void set_volume(float v);
    bool loop() const { return loop_; }
    void set_loop(bool on);
    // Set up without touching the channel (scene data, before it is taken up).
    void set_volume_quiet(float v) { volume_ = v < 0 ? 0 : v > 1 ? 1 : v; }
    void set_loop_quiet(bool on) { loop_ = on; }
    void play();   // from the beginning; an empty clip silences the channel
    void stop();
    // Applies the source's volume and loop switch to its channel.
    void configure();

private:
    Channel channel_ = Channel::Effects;
    Clip clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
};

// What a picture shows: one state of one thing (`thing: chest`, `state: open`),
// and where the scene wrote it. An object with a tag and no drawing is a
// placeholder: its view cannot see the thing in that state.
struct ThingTag {
    std::string thing, state;
    std::string where;  // "file:line" of the object, for faults
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(const std::string& name) const;
    std::string path() const;

    // Active switch and "shown": active with every parent, and not destroyed.
    bool active_self() const { return active_; }
    void set_active(bool on);
    bool shown() const;

    // Transform. Positions are in the parent's frame; rotation is degrees
    // about the axis facing the viewer.
    Vec3 local_position() const { return position_; }
    void set_local_position(Vec3 p);
    // Moves by an offset in the object's own (rotated) frame.
    void move(Vec3 offset);
    Vec3 world_position() const;
    float local_rotation() const { return rotation_; }
    float world_rotation() const;
    // Absolute rotation: the world rotation becomes `degrees`.
    void set_rotation(float degrees);

    // The nearest layer this object is drawn on, or null for the world.
    GameObject* layer() const;

    // The thing and state this object's picture shows, or null. The world
    // keeps every picture of a thing in one state (World::things).
    const ThingTag* thing() const { return thing_.get(); }
    void set_thing(std::string thing, std::string state, std::string where = {});
    // A picture (a sprite or an image) rather than a placeholder.
    bool draws() const { return sprite_ || image_; }
    // "file:line" the scene wrote the object at; kept only when the scene is
    // read in strict mode (lint), empty otherwise.
    const std::string& source() const { return source_; }
    void set_source(std::string where) { source_ = std::move(where); }
    // Why this object's caption or press area may be smaller than a finger
    // on a phone (the scene's `small:`); empty when it may not.
    const std::string& small_why() const { return small_why_; }
    void set_small_why(std::string why) { small_why_ = std::move(why); }

    Sprite* sprite() const { return sprite_.get(); }
    Image* image() const { return image_.get(); }
    Text* text() const { return text_.get(); }
    HitArea* hit_area() const { return hit_.get(); }
    Camera* camera() const { return camera_.get(); }
    Canvas* canvas() const { return canvas_.get(); }
    AudioSource* audio() const { return audio_.get(); }

    Sprite& add_sprite();
    Image& add_image();
    Text& add_text();
    HitArea& add_hit_area();
    Camera& add_camera();
    Canvas& add_canvas();
    AudioSource& add_audio();

    const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }
    Script& add_script(std::unique_ptr<Script> s);
    template <class T>
    T* script() const {
        for (auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get()); t && !t->destroyed()) return t;
        return nullptr;
    }

    GameObject& add_child(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> release_child(GameObject* child);

    // Deferred to the end of the step; cannot be undone.
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool destroy_pending() const { return destroy_pending_; }
    // Destroyed, or on its way out with itself or a parent: its scripts
    // take no more presses and their sequences no more steps.
    bool leaving() const { return destroyed_ || destroy_pending_ || (parent_ && parent_->leaving()); }

private:
    friend class World;
    template <class C>
    C& attach(std::unique_ptr<C>& slot);
    void awaken_shown();
    void mark_destroyed();

    World* world_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool active_ = true;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
    Vec3 position_{};
    float rotation_ = 0;

    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Text> text_;
    std::unique_ptr<HitArea> hit_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<AudioSource> audio_;
    std::vector<std::unique_ptr<Script>> scripts_;
    std::unique_ptr<ThingTag> thing_;
    std::string small_why_;
    std::string source_;
    int thing_id_ = -1;  // in the world's index of things, -1 when not indexed
};

}  // namespace sr
