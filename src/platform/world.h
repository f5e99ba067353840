// One run of the game: the loaded scene, the objects kept across loads, the
// main loop step, presses and the fade loader.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene_hints.h"
#include "platform/script.h"
#include "platform/services.h"

namespace sr {

// Where the content lives.
struct Assets {
    std::string root;  // the assets/ folder
    std::string scene_file(const std::string& scene) const { return root + "/scenes/" + scene + ".yaml"; }
    std::string picture_file(const std::string& picture) const { return root + "/art/" + picture; }
    // The clip's file (.wav or .ogg), or empty when there is none.
    std::string clip_file(const std::string& clip) const;
};

// Maps screen pixels (origin top-left) to the main camera's view.
struct ViewMap {
    float screen_w = 1920, screen_h = 1080;
    float vx = 0, vy = 0, vw = 1920, vh = 1080;  // viewport in screen pixels, top-left origin
    Vec3 camera{};                               // camera world position
    bool inside(Vec2 s) const { return s.x >= vx && s.x < vx + vw && s.y >= vy && s.y < vy + vh; }
    float world_width() const { return Camera::kViewHeight * (vw / vh); }
    Vec2 to_reference(Vec2 s) const;
    Vec2 from_reference(Vec2 r) const;
    Vec2 to_world(Vec2 s) const;
    Vec2 from_world(Vec2 w) const;
};

// Views lie on a grid: view centres 20 units apart sideways, 10 up and down.
// An object in the world belongs to the view of the cell its position is in.
constexpr float kViewGridX = 20, kViewGridY = 10;
struct ViewCell {
    int i = 0, j = 0;
    bool operator==(const ViewCell&) const = default;
    bool operator<(const ViewCell& o) const { return i != o.i ? i < o.i : j < o.j; }
    Vec2 centre() const { return {i * kViewGridX, j * kViewGridY}; }
};
ViewCell view_cell(Vec3 world_position);

class World {
public:
    World(Services services, const ScriptRegistry& registry, Assets assets, Settings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Audio& audio() const { return services_.audio; }
    Store& store() const { return services_.store; }
    Device& device() const { return services_.device; }
    Banner& banner() const { return services_.banner; }
    Log& log() const { return services_.log; }
    const Settings& settings() const { return settings_; }
    const ScriptRegistry& registry() const { return registry_; }
    const Assets& assets() const { return assets_; }

    // --- scenes ---
    // Loads now. When the scene cannot be read, logs one error, keeps the
    // current scene and returns false.
    bool load_scene(const std::string& name);
    // Loads at the end of the current step.
    void request_load(const std::string& name);
    // Loads through the fade loader: fade out over `seconds`, load, fade in.
    // When the scene cannot be read, logs one error and, under the cover,
    // loads the current scene again afresh instead.
    void fade_load(const std::string& name, double seconds);
    const std::string& scene_name() const { return scene_name_; }
    // The loaded scene's hint table (empty when it has none).
    const std::vector<HintStep>& hints() const { return hints_; }
    int loads() const { return loads_; }
    // When set, every scene built is read in strict mode (every field set).
    void set_strict(bool on) { strict_ = on; }

    struct Fade {
        bool active = false;
        bool out = true;
        double t = 0, seconds = 0;
        float opacity = 0;
        Color colour{0, 0, 0, 1};
        std::string target;
    };
    const Fade& fade() const { return fade_; }
    // The fade loader object registers itself here; null when it goes.
    void set_fade_loader(Component* loader) { fade_loader_ = loader; }
    Component* fade_loader() const { return fade_loader_; }

    // --- objects ---
    const std::vector<std::unique_ptr<GameObject>>& scene_roots() const { return scene_roots_; }
    const std::vector<std::unique_ptr<GameObject>>& kept_roots() const { return kept_roots_; }
    // A new root object of the current scene.
    GameObject& create_object(const std::string& name);
    // Moves the object's root to the objects kept across scene loads.
    void keep_across_loads(GameObject& obj);
    // By unique name or by path ("canvas2/pen_b"), scene first, then kept
    // objects. Null when there is none, and when the first name is shared
    // (`matches`, when given, tells how many objects bear it).
    GameObject* find(const std::string& name_or_path, int* matches = nullptr) const;
    // Every live object, depth first in tree order: the scene, then kept objects.
    void for_each_object(const std::function<void(GameObject&)>& fn) const;
    template <class T>
    T* find_script() const {
        T* found = nullptr;
        for_each_object([&](GameObject& o) {
            if (!found) found = o.script<T>();
        });
        return found;
    }

    // --- the main loop ---
    double time() const { return time_; }
    uint64_t frame_count() const { return frames_; }
    // Queues a press at a screen pixel; delivered at the start of the next
    // step (or, made by a script while presses are delivered, in the same one).
    void press(Vec2 screen_point);
    // One frame: presses, updates, sequences, destroys and loads, fade.
    void step(double dt);

    // --- presses ---
    Camera* main_camera() const;
    ViewMap view_map() const;
    // The object that takes a press at this screen pixel, or null.
    // The smallest side, in reference pixels, a press target is given for a
    // finger: presses that hit nothing else reach a smaller one this near.
    static constexpr float kTouchMinimum = 120;
    GameObject* hit_test(Vec2 screen_point) const;
    // The screen pixel at the centre of the object's pressable area as far
    // as it lies on screen; false when it has none or none of it is on screen.
    bool press_point(const GameObject& obj, Vec2& screen_point) const;

    // Program-wide state of a script kind (statics in other engines); lives
    // as long as this world, so a restart starts it afresh.
    template <class T>
    T& global() {
        auto& slot = globals_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // --- things ---
    // Every picture of a thing (an object with a thing tag and a drawing),
    // indexed when the scene is built. Switching one on takes the thing to
    // its state: every picture of that state on, every other off. Switching
    // off or destroying a picture of the current state leaves it in none.
    struct Thing {
        std::string name;
        std::vector<std::string> states;    // in the order first met
        std::vector<GameObject*> pictures;  // tree order
        std::vector<int> state_of;          // per picture: its index in states
        int current = -1;                   // -1: in no state
        bool following = false;             // its pictures are being switched
    };
    const std::vector<Thing>& things() const { return things_; }
    // Built with every scene; a test that makes its objects by hand calls it.
    void index_things();

    // Bumped by every visible change; the player redraws only when it moves.
    uint64_t visual_version() const { return visual_version_; }
    void touch() { ++visual_version_; }

    // --- sequences ---
    Task start_sequence(Script& owner, Sequence s);
    size_t sequence_count() const { return sequences_.size(); }
    bool has_sequences_of(const Script& s) const;
    // No waiting sequence belongs to a destroyed script or object (checked by the monkey).
    bool sequences_owned_by_live_scripts() const;
    // The earliest deadline of a waiting sequence (infinity when none).
    double next_deadline() const;

    // Internal hooks used by objects and scripts.
    void schedule_destroy(GameObject& obj);
    void schedule_remove(Script& s);
    void awaken(GameObject& obj);
    void script_added(Script& s);
    void thing_switched(GameObject& obj, bool on);

private:
    void deliver_presses();
    void deliver_queued_presses();
    void run_updates();
    void resume_sequences();
    void finish_step();
    void advance_fade(double dt);
    bool install_scene(const std::string& name);
    void unload_scene();
    void cancel_sequences(const Script& s);
    void destroy_now(GameObject& obj);
    void report(const Script& s, std::exception_ptr e, const char* where);
    bool is_kept(const GameObject& obj) const;
    void follow(Thing& t, int state);
    void things_destroyed(GameObject& obj);

    Services services_;
    const ScriptRegistry& registry_;
    Assets assets_;
    Settings settings_;
    bool strict_ = false;
    bool in_step_ = false;
    bool building_ = false;
    std::vector<Script*> staged_scripts_;  // scripts of a scene being built

    std::vector<std::unique_ptr<GameObject>> scene_roots_;
    std::vector<std::unique_ptr<GameObject>> kept_roots_;
    std::vector<std::unique_ptr<GameObject>> scene_graveyard_;
    std::vector<std::unique_ptr<GameObject>> kept_graveyard_;
    std::vector<Script*> scripts_;        // live scripts in creation order
    std::vector<Script*> pending_start_;  // awoken, not yet started
    std::string scene_name_;
    std::vector<HintStep> hints_;
    int loads_ = 0;

    // Reads false once its entry is gone, however it went.
    struct Alive {
        std::shared_ptr<bool> flag = std::make_shared<bool>(true);
        Alive() = default;
        Alive(Alive&& o) noexcept : flag(std::move(o.flag)) {}
        Alive& operator=(Alive&&) = delete;
        ~Alive() {
            if (flag) *flag = false;
        }
    };
    struct Running {
        uint64_t order;
        Script* owner;
        Sequence seq;
        Alive alive = {};
    };
    std::list<Running> sequences_;
    uint64_t next_sequence_ = 0;

    std::vector<Vec2> presses_;
    std::vector<GameObject*> pending_destroys_;
    std::vector<Script*> pending_removes_;
    std::string pending_load_;
    bool load_pending_ = false;

    Fade fade_;
    Component* fade_loader_ = nullptr;
    bool warned_no_fade_ = false;

    std::vector<Thing> things_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> globals_;
    double time_ = 0;
    uint64_t frames_ = 0;
    uint64_t visual_version_ = 1;
};

}  // namespace sr
