/*
 * Checks that one thing drawn in several views of a scene looks the same and is in the same state
 * everywhere, and that navigation arrows do not lie over other press areas. Objects are matched by
 * the view cell their world position falls in, and those on canvas layers are left out. The fault
 * lists read a scene as it stands, group its tagged objects by thing, state and view, and word
 * each finding with its source place. Agreement instead compares switches while the scene runs: it
 * keeps the last version seen, the drawings and the view roots between calls, so one instance has
 * to be asked again and again.
 */
#include "tool/things.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

namespace sr::tool {

namespace {

// Relative, not absolute: 2.02 against 2.00 is off by 0.01 and passes, 2.10 against 2.00 is off by
// 0.05 and is reported.
constexpr float kAspectSlack = 0.03f;  // drawn sizes are rounded by hand
constexpr float kOverlap = 0.05f;      // units both ways: more than touching edges

std::string cell_text(ViewCell c) { return "(" + std::to_string(c.i) + ", " + std::to_string(c.j) + ")"; }

ViewCell cell_of(const GameObject& o) { return view_cell(o.world_position()); }

// The highest object above `o` (or `o` itself) still in o's view: what lies
// above it holds several views, and the camera, not a switch, picks the view.
const GameObject* view_root(const GameObject& o) {
    // The climb stops at the first parent in another cell, even if an object further up lies in
    // o's view again.
    ViewCell c = cell_of(o);
    const GameObject* r = &o;
    while (r->parent() && cell_of(*r->parent()) == c) r = r->parent();
    return r;
}

// Looks at the switches of `o`, of `stop` and of what lies between, but not above `stop`, so a
// view that is off as a whole does not make its pictures count as hidden one by one. Without
// `stop` on the way up, the walk goes on to the top of the tree.
bool active_up_to(const GameObject& o, const GameObject* stop) {
    for (const GameObject* x = &o; x; x = x->parent()) {
        if (!x->active_self() || x->destroyed()) return false;
        if (x == stop) break;
    }
    return true;
}

// The first object from `o` up to `stop` whose switch is off.
const GameObject* hidden_by(const GameObject& o, const GameObject* stop) {
    // Must walk exactly as active_up_to does: Agreement::check dereferences this result wherever
    // active_up_to said false for the same root.
    for (const GameObject* x = &o; x; x = x->parent()) {
        if (!x->active_self() || x->destroyed()) return x;
        if (x == stop) break;
    }
    return nullptr;
}

const std::string& picture_of(const GameObject& o) {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    if (o.sprite()) return o.sprite()->picture();
    if (o.image()) return o.image()->picture();
    return none;
}

Vec2 size_of(const GameObject& o) {
    if (o.sprite()) return o.sprite()->size();
    if (o.image()) return o.image()->size();
    // A height of zero tells thing_faults that there is no aspect ratio to compare.
    return {0, 0};
}

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// Tagged objects in the world (pictures and placeholders), in tree order.
std::vector<const GameObject*> tagged(const World& w) {
    std::vector<const GameObject*> out;
    w.for_each_object([&](GameObject& o) {
        if (o.thing() && !o.layer()) out.push_back(&o);
    });
    return out;
}

struct Box {
    float x0, y0, x1, y1;
};

Box box_of(const GameObject& o) {
    // The object must have a hit area; arrow_faults collects only such objects. A circle becomes
    // its bounding square: radius 0.5 around (2, 1) gives 1.5, 0.5 to 2.5, 1.5.
    const HitArea& h = *o.hit_area();
    Vec3 c = o.world_position();
    float cx = c.x + h.offset().x, cy = c.y + h.offset().y;
    float hw = h.shape() == HitArea::Shape::Circle ? h.radius() : h.size().x / 2;
    float hh = h.shape() == HitArea::Shape::Circle ? h.radius() : h.size().y / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

bool overlap(const Box& a, const Box& b) {
    // The shared length on an axis is the smaller far edge less the larger near edge, negative
    // when the boxes are apart. Spans 0 to 1 and 0.97 to 2 share 0.03, which still counts as
    // touching.
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kOverlap &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kOverlap;
}

// rfind from position 0 can match only at the start, so this is a prefix test.
bool is_arrow(const GameObject& o) { return o.sprite() && o.sprite()->picture().rfind("frame/arrow_", 0) == 0; }

}  // namespace

std::string source_of(const GameObject& o) {
    // The place noted in the tag wins over the object's own source; the tree path is the last
    // resort, so a message still names something.
    if (o.thing() && !o.thing()->where.empty()) return o.thing()->where;
    return o.source().empty() ? o.path() : o.source();
}

std::string view_label(const World& w, ViewCell cell) {
    // A view's group: an object at the view's centre whose children all lie in the view.
    std::string name;
    Vec2 c = cell.centre();
    w.for_each_object([&](GameObject& o) {
        // The walk goes on after a match, so a name already found is what keeps the first group in
        // tree order.
        if (!name.empty() || o.layer() || o.children().empty()) return;
        Vec3 p = o.world_position();
        if (std::fabs(p.x - c.x) > 0.01f || std::fabs(p.y - c.y) > 0.01f) return;
        // Destroyed children are passed over, so one that lay elsewhere does not cost the group
        // its name.
        bool inside = std::all_of(o.children().begin(), o.children().end(),
                                  [&](auto& k) { return k->destroyed() || cell_of(*k) == cell; });
        if (inside) name = o.name();
    });
    return "view " + cell_text(cell) + (name.empty() ? "" : " " + name);
}

std::vector<ViewCell> scene_views(const World& w) {
    std::set<ViewCell> cells;
    w.for_each_object([&](GameObject& o) {
        if (o.sprite() && !o.layer()) cells.insert(cell_of(o));
    });
    // Grid order: top row first, left to right.
    std::vector<ViewCell> out(cells.begin(), cells.end());
    // j grows upwards, so the larger j comes first: (0, 0), (1, 0), (0, 1) turn into (0, 1), (0,
    // 0), (1, 0).
    std::sort(out.begin(), out.end(), [](ViewCell a, ViewCell b) { return a.j != b.j ? a.j > b.j : a.i < b.i; });
    return out;
}

std::vector<std::string> thing_faults(const World& w) {
    struct Of {
        std::vector<const GameObject*> objects;                 // tree order
        std::vector<std::string> states;                        // as first met
        std::map<std::string, std::map<ViewCell, const GameObject*>> known;  // state: view: first object
        std::map<ViewCell, const GameObject*> seen;             // views with a picture: the first one
    };
    // A vector searched by name, not a map, so faults come out in the order things are first met
    // in the tree.
    std::vector<std::pair<std::string, Of>> things;
    for (const GameObject* o : tagged(w)) {
        const ThingTag& t = *o->thing();
        auto it = std::find_if(things.begin(), things.end(), [&](auto& x) { return x.first == t.thing; });
        if (it == things.end()) it = things.insert(things.end(), {t.thing, Of{}});
        Of& of = it->second;
        of.objects.push_back(o);
        if (std::find(of.states.begin(), of.states.end(), t.state) == of.states.end()) of.states.push_back(t.state);
        // Placeholders count as known here, while `seen` below takes only objects that draw.
        // try_emplace keeps the first object of a view, the one a message points to.
        of.known[t.state].try_emplace(cell_of(*o), o);
        if (o->draws()) of.seen.try_emplace(cell_of(*o), o);
    }

    std::vector<std::string> out;
    // A tag on a group reads as a placeholder: nothing in it would follow.
    for (const GameObject* o : tagged(w)) {
        if (o->draws()) continue;
        // A std::function because the lambda calls itself; it searches depth first and returns the
        // first descendant that draws, at any depth.
        std::function<const GameObject*(const GameObject&)> drawing = [&](const GameObject& g) -> const GameObject* {
            for (auto& c : g.children()) {
                if (c->draws()) return c.get();
                if (const GameObject* d = drawing(*c)) return d;
            }
            return nullptr;
        };
        if (const GameObject* d = drawing(*o))
            out.push_back(source_of(*o) + ": '" + o->name() + "' (thing '" + o->thing()->thing + "' state '" +
                          o->thing()->state + "') has no picture of its own, so it is a placeholder, yet it holds '" +
                          d->name() + "': put thing: and state: on the picture");
    }
    for (auto& [name, of] : things) {
        std::set<ViewCell> views;
        for (auto& [state, at] : of.known)
            for (auto& [cell, o] : at) views.insert(cell);
        // States known in a single view, though the thing has several. With 'shut' in views A and
        // B and 'open' only in A, 'open' is reported once here, and the next loop skips it instead
        // of naming it again for B.
        std::set<std::string> alone;
        for (const std::string& state : of.states) {
            auto& at = of.known[state];
            if (at.size() != 1 || views.size() < 2) continue;
            alone.insert(state);
            auto [cell, o] = *at.begin();
            std::string others;
            for (ViewCell v : views)
                if (!(v == cell)) others += (others.empty() ? "" : ", ") + view_label(w, v);
            out.push_back(source_of(*o) + ": thing '" + name + "' state '" + state + "' is known only in " +
                          view_label(w, cell) + ": its other views (" + others +
                          ") need a picture or a placeholder for it");
        }
        // Only views that draw the thing must know its other states; a view holding nothing but
        // placeholders is not asked for more.
        for (auto& [cell, first] : of.seen)
            for (const std::string& state : of.states)
                if (!alone.count(state) && !of.known[state].count(cell))
                    out.push_back(source_of(*first) + ": thing '" + name + "' in " + view_label(w, cell) +
                                  " has no picture or placeholder for state '" + state + "'");
        for (const std::string& state : of.states) {
            // The first drawn picture of the state in tree order is the measure for all later
            // ones, so a single odd first picture makes each of the others a fault.
            const GameObject* ref = nullptr;
            for (const GameObject* o : of.objects) {
                if (o->thing()->state != state || !o->draws()) continue;
                if (!ref) {
                    ref = o;
                    continue;
                }
                std::string head = source_of(*o) + ": '" + o->name() + "' shows thing '" + name + "' state '" + state + "' ";
                if (picture_of(*o) != picture_of(*ref)) {
                    out.push_back(head + "from '" + picture_of(*o) + "', but '" + ref->name() + "' (" + source_of(*ref) +
                                  ") from '" + picture_of(*ref) + "': one drawing per thing and state");
                    // A different drawing may well have another shape, so its aspect is not
                    // compared as well.
                    continue;
                }
                Vec2 a = size_of(*o), b = size_of(*ref);
                if (a.y == 0 || b.y == 0) continue;
                float ra = a.x / a.y, rb = b.x / b.y;
                // A negative width or height flips the ratio's sign: -2 x 1 against 2 x 1 is -2
                // against 2, mirrored. Flipping both axes leaves the sign as it was.
                if ((ra < 0) != (rb < 0))
                    out.push_back(head + "mirrored against '" + ref->name() + "' (" + source_of(*ref) + ")");
                else if (std::fabs(ra / rb - 1) > kAspectSlack)
                    out.push_back(head + "at aspect " + num(ra) + " (" + num(a.x) + " x " + num(a.y) + "), but '" +
                                  ref->name() + "' (" + source_of(*ref) + ") at " + num(rb) + " (" + num(b.x) + " x " +
                                  num(b.y) + "): keep the drawing's aspect ratio");
            }
        }
    }
    return out;
}

std::vector<std::string> arrow_faults(const World& w) {
    std::vector<const GameObject*> spots;
    w.for_each_object([&](GameObject& o) {
        // Areas disabled at load are left out, but hidden ones stay in, since they may be shown
        // later.
        if (o.layer() || !o.hit_area() || !o.hit_area()->enabled()) return;
        if (is_arrow(o) || !o.scripts().empty()) spots.push_back(&o);
    });
    std::vector<std::string> out;
    for (const GameObject* a : spots) {
        if (!is_arrow(*a)) continue;
        Box ab = box_of(*a);
        for (const GameObject* b : spots) {
            // The cell comes from the object's position, not from where its hit area reaches.
            if (b == a || !(cell_of(*a) == cell_of(*b))) continue;
            if (is_arrow(*b) && b < a) continue;  // each pair of arrows once
            if (!overlap(ab, box_of(*b))) continue;
            // Shown together at load, or either may be shown later while the other still is.
            std::string when = a->shown() && b->shown() ? "" :
                               " (once " + std::string(a->shown() ? b->name() : a->name()) + " is shown)";
            out.push_back(source_of(*a) + ": the arrow '" + a->name() + "' lies over '" + b->name() + "' (" + source_of(*b) +
                          ") in " + view_label(w, cell_of(*a)) + when + ": a press there takes the arrow");
        }
    }
    return out;
}

std::string Agreement::check(const World& w) {
    // An empty answer means agreement or that nothing changed since the last call, so a lasting
    // disagreement is reported once per change and not every frame.
    if (w.visual_version() == version_ && w.loads() == loads_) return "";
    version_ = w.visual_version();
    if (w.loads() != loads_) {
        // Views do not move: each picture's view group is found once a load.
        loads_ = w.loads();
        drawing_.clear();
        roots_.clear();
        for (auto& t : w.things())
            for (const GameObject* p : t.pictures) {
                // What a picture draws at the first check after a load becomes its reference; a
                // picture swapped before that check is not noticed as redrawn.
                drawing_[p] = picture_of(*p);
                roots_[p] = view_root(*p);
            }
    }
    // The quick look, every frame something changed: which states are shown, which hidden.
    bool all_agree = true;
    for (auto& t : w.things()) {
        // The masks below have one bit per state, and shifting a 64-bit value by 64 or more is
        // undefined. Such a thing goes straight to the full comparison, which may still find that
        // all agree.
        if (t.states.size() > 64) {
            all_agree = false;
            break;
        }
        uint64_t shown = 0, hidden = 0;
        bool redrawn = false;
        for (size_t i = 0; i < t.pictures.size(); ++i) {
            const GameObject* p = t.pictures[i];
            if (p->destroyed() || p->layer()) continue;
            auto r = roots_.find(p);
            // A picture that joined after the load has no cached root, so it is worked out now; it
            // has no recorded drawing either and never counts as redrawn.
            const GameObject* root = r != roots_.end() ? r->second : view_root(*p);
            // Something above the view is off, so none of it is seen and it cannot contradict
            // another view.
            if (root->parent() && !root->parent()->shown()) continue;
            uint64_t bit = uint64_t{1} << t.state_of[i];
            if (active_up_to(*p, root)) {
                shown |= bit;
                auto d = drawing_.find(p);
                redrawn = redrawn || (d != drawing_.end() && d->second != picture_of(*p));
            } else {
                hidden |= bit;
            }
        }
        // shown & (shown - 1) clears the lowest bit, so a rest means two states at once: states 0
        // and 2 give 101, and 101 & 100 leaves 100. The second test finds one state shown in one
        // place and hidden in another. A thing shown nowhere has no bits in `shown` and agrees.
        if (redrawn || (shown & (shown - 1)) != 0 || (shown & hidden) != 0) {
            all_agree = false;
            break;
        }
    }
    if (all_agree) return "";

    // The quick look stopped at the first mismatch; this pass goes through all things again to
    // word each one. Its tests have to match the quick ones, or a mismatch found there would yield
    // an empty text here.
    std::string out;
    for (auto& t : w.things()) {
        // Per picture in a shown view: is it shown there?
        struct Seen {
            const GameObject* picture;
            int state;
            ViewCell cell;
            const GameObject* root;
            bool shown;
        };
        std::vector<Seen> seen;
        std::set<int> states;
        std::string redrawn;
        for (size_t i = 0; i < t.pictures.size(); ++i) {
            const GameObject* p = t.pictures[i];
            if (p->destroyed() || p->layer()) continue;
            const GameObject* root = roots_.count(p) ? roots_[p] : view_root(*p);
            if (root->parent() && !root->parent()->shown()) continue;  // the whole view is off
            bool shown = active_up_to(*p, root);
            seen.push_back({p, t.state_of[i], cell_of(*p), root, shown});
            if (!shown) continue;
            states.insert(t.state_of[i]);
            if (auto d = drawing_.find(p); d != drawing_.end() && d->second != picture_of(*p))
                redrawn += " '" + p->name() + "' now draws '" + picture_of(*p) + "', not its drawing '" + d->second + "';";
        }
        // One state is shown, but some picture of that same state is switched off. The size test
        // comes first because begin() of an empty set must not be dereferenced.
        bool partial = states.size() == 1 && std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
                           return s.state == *states.begin() && !s.shown;
                       });
        if (states.size() <= 1 && !partial && redrawn.empty()) continue;

        // By view: what it shows, and what of the shown state it lacks.
        std::map<ViewCell, std::string> by_view;
        // Hidden pictures of states shown nowhere add no words, yet their view still gets an
        // entry; the empty ones are dropped when the views are joined.
        for (const Seen& s : seen) {
            std::string& v = by_view[s.cell];
            if (s.shown)
                v += " shows '" + t.states[s.state] + "' (" + s.picture->name() + ");";
            else if (states.count(s.state))
                v += " hides '" + t.states[s.state] + "' (" + s.picture->name() +
                     (hidden_by(*s.picture, s.root) != s.picture ? " under '" + hidden_by(*s.picture, s.root)->name() + "'" : "") +
                     ");";
        }
        std::string views;
        for (auto& [cell, v] : by_view)
            if (!v.empty()) views += " " + view_label(w, cell) + ":" + v;
        if (!views.empty() && views.back() == ';') views.pop_back();
        if (!out.empty()) out += "\n";
        out += "thing '" + t.name + "' disagrees between views:" + views;
        if (!redrawn.empty()) {
            // Each part ends in a semicolon; the last one goes so the line does not end in it.
            redrawn.pop_back();
            out += "; and" + redrawn;
        }
    }
    return out;
}

}  // namespace sr::tool
