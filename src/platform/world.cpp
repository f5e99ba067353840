/*
 * Runs the game frame by frame: it owns the object trees, the scripts' queued work and the mapping
 * between screen and scene. A step takes queued presses, then starts and updates, then sequences
 * whose wait is over, then removals, destroys and a requested load, and last the fade, so a press
 * and what it sets off can land in one frame. Scripts that remove, destroy or load during a step
 * only queue the request; finish_step carries it out once no loop is walking the scripts. A scene
 * is built to one side and replaces the old one only when it was read whole. Raw pointers to
 * objects and scripts sit in several lists, so marking something destroyed comes before freeing
 * it.
 */
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/scene_loader.h"

namespace sr {

namespace {
// Waits end on the first frame whose time reaches the deadline; the slack
// absorbs the rounding of summed 1/60 s steps.
constexpr double kTimeSlack = 1e-6;

// `size` is the full width and height, and the edges count: centre 100 with width 40 takes x from
// 80 to 120, both included. The depth of `centre` is ignored.
bool inside_rect(Vec2 p, Vec3 centre, Vec2 size) {
    return std::fabs(p.x - centre.x) <= size.x / 2 && std::fabs(p.y - centre.y) <= size.y / 2;
}
}  // namespace

const std::string Script::unnamed_ = "Script";

Task Script::run(Sequence s) { return world().start_sequence(*this, std::move(s)); }
// The flag is read before the owner. It turns false when the sequence's list entry goes, and
// unload_scene drops entries before it frees scripts, so `owner_` is followed only while the entry
// stands.
bool Task::running() const { return alive_ && *alive_ && !owner_->dying(); }
WaitUntil Script::wait(double seconds) const { return WaitUntil{world().time() + seconds}; }
void Script::remove_self() { world().schedule_remove(*this); }

// When both files exist the .wav wins. The error-code form of the check makes an unreadable path
// count as absent instead of throwing.
std::string Assets::clip_file(const std::string& clip) const {
    for (const char* ext : {".wav", ".ogg"}) {
        std::string p = root + "/audio/" + clip + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

// Each axis scales on its own: in a viewport 960 pixels wide starting at 0, pixel 480 lands on
// half of kRefWidth. The viewport's sides must not be zero, which hit_test checks before it calls
// this.
Vec2 ViewMap::to_reference(Vec2 s) const {
    return {(s.x - vx) / vw * Canvas::kRefWidth, (s.y - vy) / vh * Canvas::kRefHeight};
}
Vec2 ViewMap::from_reference(Vec2 r) const {
    return {vx + r.x / Canvas::kRefWidth * vw, vy + r.y / Canvas::kRefHeight * vh};
}
Vec2 ViewMap::to_world(Vec2 s) const {
    // Screen y grows downwards and world y upwards, hence the flip: the viewport's top edge gives
    // v = 1, half a view height above the camera.
    float u = (s.x - vx) / vw, v = 1 - (s.y - vy) / vh;
    return {camera.x + (u - 0.5f) * world_width(), camera.y + (v - 0.5f) * Camera::kViewHeight};
}
Vec2 ViewMap::from_world(Vec2 w) const {
    float u = (w.x - camera.x) / world_width() + 0.5f;
    float v = (w.y - camera.y) / Camera::kViewHeight + 0.5f;
    return {vx + u * vw, vy + (1 - v) * vh};
}

ViewCell view_cell(Vec3 p) {
    // Rounds to the nearest view centre, halves away from zero: x = 9.9 is column 0, x = 10 is
    // column 1 and x = -10 is column -1.
    return {static_cast<int>(std::lround(p.x / kViewGridX)), static_cast<int>(std::lround(p.y / kViewGridY))};
}

// The registry is held by reference, so it has to outlive the world.
World::World(Services services, const ScriptRegistry& registry, Assets assets, Settings settings)
    : services_(services), registry_(registry), assets_(std::move(assets)), settings_(std::move(settings)) {
    // A kind registered twice, or a row naming a field its class lacks.
    for (const std::string& p : registry.problems()) log().error(p);
}

World::~World() {
    // Coroutine frames go before the scripts they point into.
    sequences_.clear();
}

// ---------------------------------------------------------------- scenes

bool World::load_scene(const std::string& name) {
    // Inside a step the load is only queued, because swapping scenes now would free objects the
    // step is still walking. True then means asked for, not loaded.
    if (in_step_) {
        request_load(name);
        return true;
    }
    bool ok = install_scene(name);
    // No step is running to drain what the new scene's awake calls queued, so it is done here,
    // also after a failed load.
    finish_step();
    return ok;
}

// There is one slot, not a queue: of several requests made before finish_step takes it, the last
// wins.
void World::request_load(const std::string& name) {
    pending_load_ = name;
    load_pending_ = true;
}

void World::fade_load(const std::string& name, double seconds) {
    if (!fade_loader_) {
        if (!warned_no_fade_) log().error("no fade loader in the scene; loading \"" + name + "\" without a fade");
        warned_no_fade_ = true;
        request_load(name);
        return;
    }
    // Starts from a fresh state, so a fade already under way is dropped along with its target, and
    // the new one begins uncovered.
    fade_ = Fade{};
    fade_.active = true;
    fade_.seconds = seconds;
    fade_.colour = settings_.fade_colour;
    fade_.target = name;
    touch();
}

bool World::install_scene(const std::string& name) {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<HintStep> hints;
    // While this is set, script_added puts new scripts in the staged list and awaken does nothing,
    // so a build that fails halfway leaves the running scene as it was.
    building_ = true;
    try {
        roots = SceneLoader::build(*this, assets_.scene_file(name), strict_, &hints);
    } catch (const LoadError& e) {
        building_ = false;
        // Left here, the failed build's scripts would be taken into the next scene's list.
        staged_scripts_.clear();
        log().error(e.what());
        return false;
    }
    building_ = false;
    unload_scene();
    scene_roots_ = std::move(roots);
    // After the unload only scripts of kept objects remain in the list, so they update ahead of
    // the new scene's.
    scripts_.insert(scripts_.end(), staged_scripts_.begin(), staged_scripts_.end());
    staged_scripts_.clear();
    scene_name_ = name;
    hints_ = std::move(hints);
    // Also rises when the same scene is loaded again, which the name alone would not show.
    ++loads_;
    index_things();
    touch();
    // Awake in tree order; awake may move roots to the kept objects or add new ones.
    std::vector<GameObject*> snapshot;
    for (auto& r : scene_roots_) snapshot.push_back(r.get());
    for (GameObject* r : snapshot)
        if (r->shown()) r->awaken_shown();
    return true;
}

void World::unload_scene() {
    // Mark, forget every pointer into the scene, and only then free it.
    for (auto& r : scene_roots_) r->mark_destroyed();
    sequences_.remove_if([](const Running& r) { return r.owner->destroyed(); });
    auto dead = [](Script* s) { return s->destroyed(); };
    scripts_.erase(std::remove_if(scripts_.begin(), scripts_.end(), dead), scripts_.end());
    pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), dead), pending_start_.end());
    pending_removes_.erase(std::remove_if(pending_removes_.begin(), pending_removes_.end(), dead),
                           pending_removes_.end());
    // Chosen by root and not by the destroyed mark, so a destroy already asked for on a kept
    // object is still carried out after the load.
    pending_destroys_.erase(std::remove_if(pending_destroys_.begin(), pending_destroys_.end(),
                                           [&](GameObject* o) { return !is_kept(*o); }),
                            pending_destroys_.end());
    if (fade_loader_ && fade_loader_->destroyed()) fade_loader_ = nullptr;
    // A picture kept across the load stays alive but belongs to no thing now.
    for (auto& t : things_)
        for (GameObject* p : t.pictures) p->thing_id_ = -1;
    things_.clear();
    scene_roots_.clear();
    // Scene objects destroyed since the last load are freed only here, so a pointer a script still
    // holds to one stays readable until the scene goes.
    scene_graveyard_.clear();
}

bool World::is_kept(const GameObject& obj) const {
    const GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    for (auto& k : kept_roots_)
        if (k.get() == root) return true;
    return false;
}

// --------------------------------------------------------------- objects

GameObject& World::create_object(const std::string& name) {
    scene_roots_.push_back(std::make_unique<GameObject>(*this, name));
    touch();
    return *scene_roots_.back();
}

// The whole tree moves, even when `obj` is deep inside it. Only ownership changes hands, so the
// objects keep their addresses and pointers to them stay good.
void World::keep_across_loads(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    auto it = std::find_if(scene_roots_.begin(), scene_roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == scene_roots_.end()) return;  // already kept (or not in the world yet)
    kept_roots_.push_back(std::move(*it));
    scene_roots_.erase(it);
}

namespace {
// Visits a parent before its children and passes over a destroyed object with all that hangs below
// it. `o` survives a growing list because the list holds pointers, not the objects themselves.
void walk(const std::vector<std::unique_ptr<GameObject>>& roots, const std::function<void(GameObject&)>& fn) {
    // Index loops: fn may add children or roots.
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject& o = *roots[i];
        if (o.destroyed()) continue;
        fn(o);
        walk(o.children(), fn);
    }
}

GameObject* find_in(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& name, int& count) {
    GameObject* found = nullptr;
    walk(roots, [&](GameObject& o) {
        if (o.name() == name) {
            if (!found) found = &o;
            ++count;
        }
    });
    return found;
}
}  // namespace

void World::for_each_object(const std::function<void(GameObject&)>& fn) const {
    walk(scene_roots_, fn);
    walk(kept_roots_, fn);
}

// Only the first part of a path is looked up across the world; the rest goes down child by child.
// "canvas2/pen_b/cap" finds canvas2, then its child pen_b, then cap below that. Kept objects are
// searched, and counted in `matches`, only when the scene has no object of that first name.
GameObject* World::find(const std::string& name_or_path, int* matches) const {
    std::string first = name_or_path, rest;
    if (auto slash = name_or_path.find('/'); slash != std::string::npos) {
        first = name_or_path.substr(0, slash);
        rest = name_or_path.substr(slash + 1);
    }
    int count = 0;
    GameObject* o = find_in(scene_roots_, first, count);
    if (!o) o = find_in(kept_roots_, first, count);
    if (matches) *matches = count;
    if (count > 1) return nullptr;
    while (o && !rest.empty()) {
        std::string seg = rest;
        if (auto slash = rest.find('/'); slash != std::string::npos) {
            seg = rest.substr(0, slash);
            rest = rest.substr(slash + 1);
        } else {
            rest.clear();
        }
        o = o->child(seg);
    }
    return o;
}

// ------------------------------------------------------------ main loop

void World::press(Vec2 screen_point) { presses_.push_back(screen_point); }

void World::step(double dt) {
    in_step_ = true;
    // The clock moves first, so waits begun anywhere in this step count from the frame's new time.
    time_ += dt;
    ++frames_;
    deliver_presses();
    run_updates();
    resume_sequences();
    finish_step();
    advance_fade(dt);
    in_step_ = false;
}

void World::deliver_presses() {
    // A press that passes on to what lies under it in the view it led to
    // (Press_through) lands in this frame too; a few rounds at most.
    for (int round = 0; round < 4 && !presses_.empty(); ++round) deliver_queued_presses();
}

void World::deliver_queued_presses() {
    // Takes the queue away first, since on_press may queue more presses while this loop runs;
    // those go to the next round.
    auto presses = std::move(presses_);
    presses_.clear();
    for (Vec2 p : presses) {
        // Tested only when its turn comes, so a second press in the same frame meets the scene as
        // the first one left it.
        GameObject* hit = hit_test(p);
        if (!hit) continue;
        for (size_t i = 0; i < hit->scripts().size(); ++i) {
            Script* s = hit->scripts()[i].get();
            // A press earlier in this frame may have removed it or its object.
            if (s->dying() || !s->awoken()) continue;
            try {
                s->on_press();
            } catch (...) {
                // Caught script by script, so one that fails does not keep the press from the
                // others on the object.
                report(*s, std::current_exception(), "press");
            }
        }
    }
}

void World::run_updates() {
    // A script awoken by one of these starts goes into the emptied list and starts next frame. One
    // started here gets its first update below, in this same frame.
    auto starts = std::move(pending_start_);
    pending_start_.clear();
    for (Script* s : starts) {
        if (s->destroyed() || s->started_) continue;
        if (!s->object().shown()) {
            pending_start_.push_back(s);  // starts when next shown
            continue;
        }
        s->started_ = true;
        try {
            s->start();
        } catch (...) {
            report(*s, std::current_exception(), "start");
        }
    }
    // The count is taken once and the list read by index, because an update may add scripts.
    // Entries are not erased until finish_step, so the indexes hold.
    size_t n = scripts_.size();
    for (size_t i = 0; i < n; ++i) {
        Script* s = scripts_[i];
        if (s->destroyed() || !s->started_ || !s->object().shown()) continue;
        try {
            s->update();
        } catch (...) {
            report(*s, std::current_exception(), "update");
        }
    }
}

void World::resume_sequences() {
    // A list keeps every entry in place while a resumed step starts new ones.
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        Running& r = *it;
        // An object destroyed earlier in this frame ends its sequences now,
        // so a second check of a lock that just opened never runs.
        if (r.owner->dying() || r.seq.done()) {
            it = sequences_.erase(it);
            continue;
        }
        // The slack lets a 0.5 s wait end on its thirtieth frame of 1/60 s even if the summed time
        // falls a hair short.
        if (time_ + kTimeSlack < r.seq.resume_at()) {
            ++it;
            continue;
        }
        // `r` stays valid through this call: a list does not move its entries, and cancelling or
        // destroying waits for finish_step. A sequence started by this one joins the end and is
        // reached in this same pass, resuming at once if its deadline has come.
        if (auto err = r.seq.resume()) report(*r.owner, err, "sequence");
        if (r.seq.done())
            it = sequences_.erase(it);
        else
            ++it;
    }
}

void World::finish_step() {
    // A destroy or load may ask for more of the same; run until quiet.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        auto removes = std::move(pending_removes_);
        pending_removes_.clear();
        for (Script* s : removes) {
            if (s->destroyed()) continue;
            static_cast<Component*>(s)->destroyed_ = true;
            cancel_sequences(*s);
            if (fade_loader_ == s) fade_loader_ = nullptr;
            touch();
            any = true;
        }
        auto destroys = std::move(pending_destroys_);
        pending_destroys_.clear();
        // An object may be queued twice, or along with its parent: destroy_now returns at once on
        // one already marked, and parked objects keep the pointers valid.
        for (GameObject* o : destroys) {
            destroy_now(*o);
            any = true;
        }
        if (load_pending_) {
            // Lowered before the load, so a request made by the new scene's awake raises it again
            // and the next round serves it.
            load_pending_ = false;
            install_scene(pending_load_);
            any = true;
        }
        if (!any) break;
    }
    auto dead = [](Script* s) { return s->destroyed(); };
    if (std::any_of(scripts_.begin(), scripts_.end(), dead))
        scripts_.erase(std::remove_if(scripts_.begin(), scripts_.end(), dead), scripts_.end());
}

void World::destroy_now(GameObject& obj) {
    if (obj.destroyed()) return;
    obj.mark_destroyed();
    // Runs after the mark, so follow skips the destroyed pictures and switches off only those of
    // the thing that remain.
    if (!things_.empty()) things_destroyed(obj);
    sequences_.remove_if([](const Running& r) { return r.owner->destroyed(); });
    if (fade_loader_ && fade_loader_->destroyed()) fade_loader_ = nullptr;
    touch();
    // Worked out while the object is still attached, since is_kept finds the root by climbing the
    // parents.
    bool kept = is_kept(obj);
    std::unique_ptr<GameObject> body;
    if (GameObject* parent = obj.parent()) {
        body = parent->release_child(&obj);
    } else {
        auto& roots = kept ? kept_roots_ : scene_roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &obj; });
        if (it != roots.end()) {
            body = std::move(*it);
            roots.erase(it);
        }
    }
    // Parked, not freed: scripts may still hold pointers to it.
    if (body) (kept ? kept_graveyard_ : scene_graveyard_).push_back(std::move(body));
}

void World::advance_fade(double dt) {
    if (!fade_.active) return;
    fade_.t += dt;
    if (fade_.out) {
        if (fade_.t <= fade_.seconds) {
            // Over 0.5 s the cover is at 0.5 after 0.25 s. A fade of 0 s goes past this branch on
            // its first step of positive length and loads straight away.
            fade_.opacity = static_cast<float>(fade_.t / fade_.seconds);
        } else {
            fade_.opacity = 1;
            // Turned round before the load, so a fade begun by the new scene's awake is not
            // overwritten here.
            fade_.out = false;
            fade_.t = 0;
            // A scene that cannot be read leaves the player where he was: the
            // scene he left comes back as he entered it, so the button that
            // switched itself off to load takes presses again. The failure is
            // the one logged error.
            if (!install_scene(fade_.target) && !scene_name_.empty() && !install_scene(scene_name_))
                log().error("the scene " + scene_name_ + " cannot be read again either; it stays as it is");
            // The step has already drained its queues before the fade, so what the new scene's
            // awake calls asked for is carried out here instead of waiting a frame.
            finish_step();
        }
    } else if (fade_.t <= fade_.seconds) {
        fade_.opacity = static_cast<float>(1 - fade_.t / fade_.seconds);
    } else {
        fade_.active = false;
        fade_.opacity = 0;
    }
    touch();
}

// ---------------------------------------------------------------- things

void World::index_things() {
    // Old ids are cleared first, since they index the list about to be rebuilt. Only scene roots
    // are indexed below, so a picture of a kept object keeps -1.
    for (auto& t : things_)
        for (GameObject* p : t.pictures) p->thing_id_ = -1;
    things_.clear();
    std::unordered_map<std::string, size_t> by_name;
    walk(scene_roots_, [&](GameObject& o) {
        if (!o.thing() || !o.draws()) return;
        // Maps the thing's name to its place in the list, not its address, because the list may
        // move as it grows. Pictures tagged closed, open, closed give states {closed, open} and
        // state_of {0, 1, 0}.
        auto [at, fresh] = by_name.try_emplace(o.thing()->thing, things_.size());
        if (fresh) things_.push_back(Thing{o.thing()->thing, {}, {}, {}, -1, false});
        Thing& t = things_[at->second];
        auto st = std::find(t.states.begin(), t.states.end(), o.thing()->state);
        int state = static_cast<int>(st - t.states.begin());
        if (st == t.states.end()) t.states.push_back(o.thing()->state);
        t.pictures.push_back(&o);
        t.state_of.push_back(state);
        // The first picture in tree order that is on decides the state. Nothing is switched here,
        // even if pictures of two states are on.
        if (t.current < 0 && o.active_self()) t.current = state;
        o.thing_id_ = static_cast<int>(at->second);
    });
}

// Goes through the whole thing, so its pictures agree whichever was switched. No picture has state
// -1, so passing -1 turns all of them off.
void World::follow(Thing& t, int state) {
    // Switching a picture calls back here; the flag keeps that from recursing.
    t.following = true;
    t.current = state;
    for (size_t i = 0; i < t.pictures.size(); ++i)
        if (!t.pictures[i]->destroyed()) t.pictures[i]->set_active(t.state_of[i] == state);
    t.following = false;
}

void World::thing_switched(GameObject& obj, bool on) {
    // Needs an object that belongs to a thing, as an id of -1 would index outside the list.
    // Switching off a picture of some other state changes nothing more.
    Thing& t = things_[obj.thing_id_];
    if (t.following) return;
    auto it = std::find(t.pictures.begin(), t.pictures.end(), &obj);
    if (it == t.pictures.end()) return;
    int state = t.state_of[it - t.pictures.begin()];
    if (on) follow(t, state);
    else if (state == t.current) follow(t, -1);
}

void World::things_destroyed(GameObject& obj) {
    // Goes down the whole tree, since a picture may sit deep below the object destroyed. Its
    // pointer stays in the thing's list, where follow checks the destroyed mark.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (o.thing_id_ >= 0) {
            Thing& t = things_[o.thing_id_];
            auto it = std::find(t.pictures.begin(), t.pictures.end(), &o);
            if (it != t.pictures.end() && t.state_of[it - t.pictures.begin()] == t.current && !t.following)
                follow(t, -1);
            o.thing_id_ = -1;
        }
        for (auto& c : o.children()) visit(*c);
    };
    visit(obj);
}

// --------------------------------------------------------------- presses

Camera* World::main_camera() const {
    // A shown camera on an object named "maincamera" wins wherever it stands in the tree;
    // otherwise the first shown one is used.
    Camera* first = nullptr;
    Camera* named = nullptr;
    for_each_object([&](GameObject& o) {
        if (!o.camera() || !o.shown()) return;
        if (!first) first = o.camera();
        if (!named && o.name() == "maincamera") named = o.camera();
    });
    return named ? named : first;
}

ViewMap World::view_map() const {
    ViewMap m;
    m.screen_w = static_cast<float>(device().screen_width());
    m.screen_h = static_cast<float>(device().screen_height());
    Rect r{};
    if (Camera* cam = main_camera()) {
        r = cam->viewport();
        m.camera = cam->object().world_position();
    }
    m.vx = r.x * m.screen_w;
    m.vw = r.w * m.screen_w;
    m.vh = r.h * m.screen_h;
    // The camera's viewport is given in fractions from the bottom, screen pixels from the top: y 0
    // and height 0.5 on a 1080-pixel screen start at pixel 540.
    m.vy = (1 - r.y - r.h) * m.screen_h;
    return m;
}

namespace {
struct Layer {
    GameObject* obj;
    int order;
    size_t index;
};
}  // namespace

GameObject* World::hit_test(Vec2 s) const {
    ViewMap vm = view_map();
    if (!vm.inside(s) || vm.vw <= 0 || vm.vh <= 0) return nullptr;

    // On-screen layers: topmost layer first, topmost image within it.
    std::vector<Layer> layers;
    size_t index = 0;
    for_each_object([&](GameObject& o) {
        // Counts every object, not just layers, so of two layers with equal order the one later in
        // the tree ranks on top.
        ++index;
        if (o.canvas() && o.shown()) layers.push_back({&o, o.canvas()->order(), index});
    });
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order > b.order : a.index > b.index;
    });
    // Real hits: the topmost layer's topmost image, else the world's enabled
    // hit areas, highest drawing order first.
    Vec2 ref = vm.to_reference(s);
    GameObject* hit = nullptr;
    const GameObject* hit_layer = nullptr;
    for (const Layer& l : layers) {
        // Each match replaces the one before, so the last in tree order is taken: a child over its
        // parent, a later sibling over an earlier one.
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            if (!o.active_self() || o.destroyed()) return;
            if (&o != l.obj && o.canvas()) return;  // a nested layer is its own
            if (o.image() && o.image()->press_target() && !o.destroy_pending() &&
                inside_rect(ref, o.world_position(), o.image()->size()))
                hit = &o;
            for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i]);
        };
        visit(*l.obj);
        if (hit) {
            hit_layer = l.obj;
            break;
        }
    }
    Vec2 w = vm.to_world(s);
    if (!hit) {
        int best_order = std::numeric_limits<int>::min();
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            if (!o.active_self() || o.destroyed() || o.canvas()) return;
            if (HitArea* h = o.hit_area(); h && h->enabled() && !o.destroy_pending() && h->contains(w)) {
                int order = o.sprite() ? o.sprite()->order() : 0;
                // Equal orders go to the later object in the tree. An area without a sprite counts
                // as order 0.
                if (!hit || order >= best_order) {
                    hit = &o;
                    best_order = order;
                }
            }
            for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i]);
        };
        for (auto& r : scene_roots_) visit(*r);
        for (auto& r : kept_roots_) visit(*r);
    }
    // Only a hit with scripts ends the search here. One without is kept as the answer of last
    // resort while the small hotspots are tried.
    if (hit && !hit->scripts().empty()) return hit;

    // A press that hit nothing, or only a backdrop that answers nothing (the
    // bar, a panel's shade), goes to a small hotspot near it: each one's
    // area counts as grown, about its centre, to a finger's size
    // (kTouchMinimum reference pixels a side), and the nearest centre of
    // those that hold the press wins. A real hotspot always wins over this,
    // so a margin reaches no further than its neighbours allow. Topmost
    // layer first, down to the backdrop's, then the world.
    auto grown = [](Vec2 size, float least) { return Vec2{std::max(size.x, least), std::max(size.y, least)}; };
    for (const Layer& l : layers) {
        GameObject* near = nullptr;
        float nearest = std::numeric_limits<float>::max();
        std::function<void(GameObject&)> look = [&](GameObject& o) {
            if (!o.active_self() || o.destroyed()) return;
            if (&o != l.obj && o.canvas()) return;
            if (o.image() && o.image()->press_target() && !o.destroy_pending() && !o.scripts().empty()) {
                Vec3 c = o.world_position();
                Vec2 size = o.image()->size();
                // One short side is enough: a 40 x 200 image grows to 120 x 200, so a press 55
                // pixels beside its centre reaches it.
                if ((size.x < kTouchMinimum || size.y < kTouchMinimum) &&
                    inside_rect(ref, c, grown(size, kTouchMinimum))) {
                    float d = (ref.x - c.x) * (ref.x - c.x) + (ref.y - c.y) * (ref.y - c.y);
                    if (d < nearest) nearest = d, near = &o;
                }
            }
            for (size_t i = 0; i < o.children().size(); ++i) look(*o.children()[i]);
        };
        look(*l.obj);
        if (near) return near;
        // The backdrop covers the layers beneath it and the world, so the search stops at its
        // layer.
        if (l.obj == hit_layer) return hit;
    }
    // The same finger size in world units: the minimum as a share of the reference height, applied
    // to the height of the view.
    const float least = kTouchMinimum / Canvas::kRefHeight * Camera::kViewHeight;
    GameObject* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    std::function<void(GameObject&)> look = [&](GameObject& o) {
        if (!o.active_self() || o.destroyed() || o.canvas()) return;
        if (HitArea* h = o.hit_area(); h && h->enabled() && !o.destroy_pending() && !o.scripts().empty()) {
            Vec3 c = o.world_position();
            Vec2 centre{c.x + h->offset().x, c.y + h->offset().y};
            Vec2 size = h->shape() == HitArea::Shape::Circle ? Vec2{2 * h->radius(), 2 * h->radius()} : h->size();
            if ((size.x < least || size.y < least) &&
                inside_rect(w, {centre.x, centre.y, 0}, grown(size, least))) {
                float d = (w.x - centre.x) * (w.x - centre.x) + (w.y - centre.y) * (w.y - centre.y);
                if (d < nearest) nearest = d, best = &o;
            }
        }
        for (size_t i = 0; i < o.children().size(); ++i) look(*o.children()[i]);
    };
    for (auto& r : scene_roots_) look(*r);
    for (auto& r : kept_roots_) look(*r);
    return best ? best : hit;
}

// Clips the pressable rectangle to what is on screen and takes the centre of the rest; `out` is
// left alone when the answer is false. In the 1920-wide frame, an image centred at 1900 and 100
// wide keeps 1850 to 1920, so x is 1885.
bool World::press_point(const GameObject& obj, Vec2& out) const {
    if (!obj.shown()) return false;
    ViewMap vm = view_map();
    if (obj.layer()) {
        if (!obj.image()) return false;
        Vec3 c = obj.world_position();
        Vec2 sz = obj.image()->size();
        float x0 = std::max(c.x - sz.x / 2, 0.0f), x1 = std::min(c.x + sz.x / 2, Canvas::kRefWidth);
        float y0 = std::max(c.y - sz.y / 2, 0.0f), y1 = std::min(c.y + sz.y / 2, Canvas::kRefHeight);
        if (x0 >= x1 || y0 >= y1) return false;
        out = vm.from_reference({(x0 + x1) / 2, (y0 + y1) / 2});
        return true;
    }
    const HitArea* h = obj.hit_area();
    if (!h) return false;
    Vec3 c = obj.world_position();
    float cx = c.x + h->offset().x, cy = c.y + h->offset().y;
    float hw, hh;
    if (h->shape() == HitArea::Shape::Circle) {
        // The half side of the square inside the circle: radius 2 gives about 1.414. After
        // clipping, the chosen point still lies within the circle, which the corners of the full
        // bounding square would not.
        hw = hh = h->radius() * 0.7071f;
    } else {
        hw = h->size().x / 2;
        hh = h->size().y / 2;
    }
    float vw = vm.world_width() / 2, vh = Camera::kViewHeight / 2;
    float x0 = std::max(cx - hw, vm.camera.x - vw), x1 = std::min(cx + hw, vm.camera.x + vw);
    float y0 = std::max(cy - hh, vm.camera.y - vh), y1 = std::min(cy + hh, vm.camera.y + vh);
    if (x0 >= x1 || y0 >= y1) return false;
    out = vm.from_world({(x0 + x1) / 2, (y0 + y1) / 2});
    return true;
}

// ------------------------------------------------------------- sequences

Task World::start_sequence(Script& owner, Sequence s) {
    // An error the sequence already holds is reported now against its owner. One already done
    // never enters the list, so the caller gets an empty Task.
    if (auto err = s.take_error()) report(owner, err, "sequence");
    if (s.done()) return {};
    sequences_.push_back(Running{next_sequence_++, &owner, std::move(s)});
    return Task(sequences_.back().alive.flag, &owner);
}

bool World::has_sequences_of(const Script& s) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [&](const Running& r) { return r.owner == &s; });
}

bool World::sequences_owned_by_live_scripts() const {
    return std::all_of(sequences_.begin(), sequences_.end(), [](const Running& r) {
        // A finished sequence passes whatever became of its owner, since it only waits for
        // resume_sequences to drop it.
        return r.seq.done() || (!r.owner->destroyed() && !r.owner->object().destroyed());
    });
}

// The result is a time on the world's clock, not a time left; finished sequences do not count.
double World::next_deadline() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& r : sequences_)
        if (!r.seq.done()) next = std::min(next, r.seq.resume_at());
    return next;
}

void World::cancel_sequences(const Script& s) {
    sequences_.remove_if([&](const Running& r) { return r.owner == &s; });
}

void World::schedule_destroy(GameObject& obj) { pending_destroys_.push_back(&obj); }
void World::schedule_remove(Script& s) {
    // Marked at once, while its sequences are cancelled and the script counted as destroyed only
    // in finish_step.
    s.removal_pending_ = true;
    pending_removes_.push_back(&s);
}

void World::awaken(GameObject& obj) {
    // While a scene is being built its tree is incomplete; install_scene wakes the shown objects
    // once it is in place.
    if (building_) return;
    for (size_t i = 0; i < obj.scripts().size(); ++i) {
        Script* s = obj.scripts()[i].get();
        if (s->awoken_ || s->destroyed()) continue;
        // Set before the call, so an awake that leads back here does not run twice. Queued before
        // it too, so a script whose awake throws still gets its start.
        s->awoken_ = true;
        pending_start_.push_back(s);
        try {
            s->awake();
        } catch (...) {
            report(*s, std::current_exception(), "awake");
        }
    }
}

void World::script_added(Script& s) { (building_ ? staged_scripts_ : scripts_).push_back(&s); }

void World::report(const Script& s, std::exception_ptr e, const char* where) {
    std::string what = "unknown error";
    try {
        // Thrown again only to learn its type; anything not derived from std::exception is logged
        // as "unknown error". `e` must not be null, and the callers pass either the exception in
        // flight or one they have checked.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    log().error(s.kind() + " on '" + s.object().path() + "' failed in " + where + ": " + what);
}

}  // namespace sr
