// A headless world for tests: the game's program as the tool runs it (recording
// services, the game's script table, exact 1/60 s frames) and presses through
// the hit test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/headless/program.h"
#include "platform/world.h"
#include "rooms/game.h"

namespace sr::test {

inline std::string fixtures() { return SIXROOMS_TEST_FIXTURES; }
inline std::string game_assets() { return SIXROOMS_ASSETS; }

// Sets one field by name through the script's field list.
template <class V>
struct FieldSetter : FieldVisitor {
    const std::string& name;
    V value;
    bool found = false;
    FieldSetter(const std::string& n, V v) : name(n), value(v) {}
    template <class T>
    void take(const char* n, T& slot) {
        if constexpr (std::is_assignable_v<T&, V>)
            if (name == n) slot = value, found = true;
    }
    void field(const char* n, int& v) override { take(n, v); }
    void field(const char* n, float& v) override { take(n, v); }
    void field(const char* n, bool& v) override { take(n, v); }
    void field(const char* n, std::string& v) override { take(n, v); }
    void field(const char* n, GameObject*& v) override { take(n, v); }
    void field(const char* n, Clip& v) override { take(n, v); }
    void field(const char* n, std::vector<GameObject*>& v) override { take(n, v); }
    void script_field(const char* n, const std::type_info&, Script* (*cast)(Script*), void (*assign)(void*, Script*),
                      void* slot) override {
        if constexpr (std::is_convertible_v<V, Script*>)
            if (name == n) assign(slot, cast(value)), found = true;
    }
};

struct TestWorld {
    static constexpr double kFrame = headless::Program::kFrame;

    ScriptRegistry registry = game_registry();
    headless::Program program;
    headless::Kit& kit = program.kit;
    World& world = program.world;
    // The room whose kinds add() sees besides the shared ones ("Room1").
    std::string kinds;

    // `assets`: a folder with scenes/, art/, audio/ (the fixtures by default).
    explicit TestWorld(const std::string& assets = fixtures() + "/assets") : program(registry, assets) {}

    void frames(int n = 1) { program.frames(n); }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Presses the centre of the object's pressable area through the hit
    // test and runs the frame that delivers it.
    void press(const GameObject& o) {
        Vec2 p;
        ASSERT_TRUE(world.press_point(o, p)) << o.path() << " is not on screen";
        world.press(p);
        frames(1);
    }
    void press(const std::string& name) {
        int matches = 0;
        GameObject* o = world.find(name, &matches);
        ASSERT_LE(matches, 1) << matches << " objects are named " << name << ": press one by path";
        ASSERT_NE(o, nullptr) << "no object " << name;
        press(*o);
    }

    // The one object of this name or path; several of one name is an error.
    GameObject& obj(const std::string& name) {
        int matches = 0;
        GameObject* o = world.find(name, &matches);
        if (matches > 1) throw std::runtime_error(std::to_string(matches) + " objects are named " + name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    // A bare object of the current scene with an image on a layer, or a
    // world sprite with a box hit area, for tests built in code.
    GameObject& layer() {
        if (!layer_) {
            layer_ = &world.create_object("test_layer");
            layer_->add_canvas();
        }
        return *layer_;
    }
    GameObject& icon(const std::string& name, Vec2 at = {960, 540}) {
        auto o = std::make_unique<GameObject>(world, name);
        o->set_local_position({at.x, at.y, 0});
        o->add_image().set_size({100, 100});
        return layer().add_child(std::move(o));
    }
    GameObject& spot(const std::string& name, Vec2 at = {0, 0}, Vec2 size = {1, 1}) {
        GameObject& o = world.create_object(name);
        o.set_local_position({at.x, at.y, 0});
        o.add_sprite().set_size(size);
        o.add_hit_area().set_size(size);
        return o;
    }
    // Adds a script of a registered kind; `setup` sets its fields before it
    // comes alive (it awakes at once on a shown object).
    template <class T>
    T& add(GameObject& o, const std::string& kind, const std::function<void(T&)>& setup = {}) {
        auto s = registry.create(kind, kinds);
        if (!s) throw std::runtime_error("no script kind " + kind);
        T* t = dynamic_cast<T*>(s.get());
        if (!t) throw std::runtime_error(kind + " is not the asked type");
        if (setup) setup(*t);
        o.add_script(std::move(s));
        return *t;
    }

    // Sets the script's field `name` (as its kind names it) to `value`; for
    // kinds that are rows of a shared class, whose fields have no member names.
    template <class V>
    static void set_field(Script& s, const std::string& name, V value) {
        FieldSetter<V> setter(name, value);
        s.fields(setter);
        if (!setter.found) throw std::runtime_error(s.kind() + " has no field " + name + " of that type");
    }

private:
    GameObject* layer_ = nullptr;
};

}  // namespace sr::test
