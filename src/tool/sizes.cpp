#include "tool/sizes.h"

#include "tool/things.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>

namespace sr::tool {

namespace {

constexpr float kWorldPx = Canvas::kRefHeight / Camera::kViewHeight;  // design px per world unit
constexpr float kStep = 1;       // design px between the points sampled
constexpr float kSlack = 1;      // sizes are written to three decimals, points sampled a pixel apart

bool on_screen(float x, float y) { return x >= 0 && y >= 0 && x <= Canvas::kRefWidth && y <= Canvas::kRefHeight; }

std::string px(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A press area in design px: on the canvas, or in the world relative to its
// view (both with y growing downwards, the view's top left at 0, 0).
struct Spot {
    const GameObject* obj;
    bool canvas;
    ViewCell cell;      // world spots only
    int layer_order;    // canvas spots: the layer's order
    size_t layer_index; // and its place in the tree (the later of two equals is on top)
    int order;          // world spots: the drawing order the hit test ranks by
    size_t index;       // tree order: the later of two equals wins
    float cx, cy, w, h; // centre and size
    bool circle;
    bool shown, enabled;
    bool answers;       // has a script: a backdrop that answers nothing yields to a margin

    auto layer_key() const { return std::tuple(canvas, layer_order, layer_index); }

    bool small() const { return w < World::kTouchMinimum || h < World::kTouchMinimum; }
    bool holds(float x, float y) const {
        if (circle) {
            float dx = x - cx, dy = y - cy;
            return dx * dx + dy * dy < w * w / 4;
        }
        return std::fabs(x - cx) < w / 2 && std::fabs(y - cy) < h / 2;
    }
    bool margin_holds(float x, float y) const {
        float gw = std::max(w, World::kTouchMinimum), gh = std::max(h, World::kTouchMinimum);
        return std::fabs(x - cx) < gw / 2 && std::fabs(y - cy) < gh / 2;
    }
    float distance2(float x, float y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy); }
};

std::vector<Spot> spots_of(const World& w) {
    std::vector<Spot> out;
    size_t index = 0;
    std::map<const GameObject*, size_t> layer_at;
    w.for_each_object([&](GameObject& o) {
        ++index;
        if (o.canvas()) layer_at[&o] = index;
        if (o.destroyed()) return;
        bool answers = !o.scripts().empty();
        if (GameObject* layer = o.layer()) {
            if (!o.image() || !o.image()->press_target()) return;
            Vec3 c = o.world_position();
            Vec2 s = o.image()->size();
            out.push_back({&o, true, {}, layer->canvas()->order(), layer_at[layer], 0, index, c.x, c.y, s.x, s.y,
                           false, o.shown(), true, answers});
            return;
        }
        const HitArea* h = o.hit_area();
        if (!h) return;
        Vec3 c = o.world_position();
        ViewCell cell = view_cell(c);
        Vec2 mid = cell.centre();
        bool circle = h->shape() == HitArea::Shape::Circle;
        Vec2 s = circle ? Vec2{2 * h->radius(), 2 * h->radius()} : h->size();
        float x = Canvas::kRefWidth / 2 + (c.x + h->offset().x - mid.x) * kWorldPx;
        float y = Canvas::kRefHeight / 2 - (c.y + h->offset().y - mid.y) * kWorldPx;
        out.push_back({&o, false, cell, 0, 0, o.sprite() ? o.sprite()->order() : 0, index, x, y, s.x * kWorldPx,
                       s.y * kWorldPx, circle, o.shown(), h->enabled(), answers});
    });
    return out;
}

auto rank(const Spot& p) { return std::tuple(p.layer_key(), p.order, p.index); }

// All of a's area lies in b's.
bool within(const Spot& a, const Spot& b) {
    return b.holds(a.cx - a.w / 2 + 0.5f, a.cy - a.h / 2 + 0.5f) && b.holds(a.cx + a.w / 2 - 0.5f, a.cy + a.h / 2 - 0.5f);
}
// `b` lies over all of `a` and takes its presses until it goes (a lid over
// what it hides, answering a key).
bool covers(const Spot& b, const Spot& a) { return b.answers && rank(b) > rank(a) && within(a, b); }

// Two spots that are one place in two states (one picture of a thing or the
// other, a door shut or open, a lid and what it hides) never take presses
// from each other.
bool alternatives(const Spot& a, const Spot& b) {
    if (covers(a, b) || covers(b, a)) return true;
    if (a.shown && b.shown) return false;
    const ThingTag *ta = a.obj->thing(), *tb = b.obj->thing();
    if (ta && tb && ta->thing == tb->thing) return true;
    return a.holds(b.cx, b.cy) || b.holds(a.cx, a.cy);
}

// Who takes a press at (x, y) among `near` (the spot being measured is one of
// them), as World::hit_test ranks them: a real hit on something that answers
// (canvas layers above the world), else the nearest small spot whose margin
// holds the point, from the top layer down to the backdrop hit, if any.
const Spot* taker(const std::vector<const Spot*>& near, float x, float y) {
    const Spot* hit = nullptr;
    for (const Spot* s : near)
        if (s->enabled && s->holds(x, y) && (!hit || rank(*s) > rank(*hit))) hit = s;
    if (hit && hit->answers) return hit;
    const Spot* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const Spot* s : near) {
        if (!s->enabled || !s->answers || !s->small() || !s->margin_holds(x, y)) continue;
        if (hit && s->layer_key() < hit->layer_key()) continue;  // under the backdrop
        // the top layer's margins first, the world's last
        bool better = !best || s->layer_key() > best->layer_key() ||
                      (s->layer_key() == best->layer_key() && s->distance2(x, y) < nearest);
        if (better) best = s, nearest = s->distance2(x, y);
    }
    return best ? best : hit;
}

// A finger-sized square somewhere on a large spot takes none but its presses.
bool finger_fits(const Spot& s, const std::vector<const Spot*>& near) {
    const float f = World::kTouchMinimum - 2 * kSlack, grid = 20, fine = 10;
    auto mine = [&](float x, float y) {
        return on_screen(x, y) && taker(near, x, y) == &s;
    };
    for (float y = s.cy - (s.h - f) / 2; y <= s.cy + (s.h - f) / 2 + 0.01f; y += grid)
        for (float x = s.cx - (s.w - f) / 2; x <= s.cx + (s.w - f) / 2 + 0.01f; x += grid) {
            bool all = true;
            for (float v = -f / 2; all && v <= f / 2 + 0.01f; v += fine)
                for (float u = -f / 2; all && u <= f / 2 + 0.01f; u += fine) all = mine(x + u, y + v);
            if (all) return true;
        }
    return false;
}

// How far the area that takes presses for `s` reaches through its centre,
// across and down: its own area, grown by the touch margin where no
// neighbour's takes the press first, within the screen. An axis is short
// when it is under a finger's size and something other than a neighbour
// that answers presses (the screen's edge) cut a side of it short.
struct Reach {
    float across = 0, down = 0;
    bool short_across = true, short_down = true;
    const Spot* over = nullptr;  // what takes the press at its very centre, when not itself
    bool off_screen = false;     // its centre lies off the screen
    const Spot* cut = nullptr;   // what cut a short side (null: the screen's edge)
};

Reach reach(const Spot& s, const std::vector<const Spot*>& near) {
    Reach r;
    if (!on_screen(s.cx, s.cy)) {
        r.off_screen = true;
        return r;
    }
    if (const Spot* t = taker(near, s.cx, s.cy); t != &s) {
        // Something small lying on it (a pencil on the table) leaves it room around.
        if (!t || t->w * t->h >= s.w * s.h) {
            r.over = t;
            return r;
        }
        r.short_across = r.short_down = false;
        return r;
    }
    float limit = std::max({s.w, s.h, World::kTouchMinimum}) / 2 + kStep;
    // One side: how far it reaches, and what stopped it (itself: its own end).
    struct Side {
        float d = 0;
        const Spot* by = nullptr;
    };
    auto run = [&](float dx, float dy) {
        Side side{0, &s};
        for (; side.d + kStep <= limit; side.d += kStep) {
            float x = s.cx + dx * (side.d + kStep), y = s.cy + dy * (side.d + kStep);
            if (!on_screen(x, y)) return Side{side.d, nullptr};
            const Spot* t = taker(near, x, y);
            if (t != &s) return Side{side.d, t ? t : &s};
        }
        return side;
    };
    auto axis = [&](float dx, float dy, float& length, bool& is_short) {
        Side a = run(-dx, -dy), b = run(dx, dy);
        length = a.d + b.d + kStep;
        float half = World::kTouchMinimum / 2 - kSlack;
        // A small neighbour that answers has no room to spare; a large one has.
        auto cut = [&](const Side& x) {
            return x.d < half && (!x.by || (x.by != &s && !(x.by->answers && x.by->small())));
        };
        is_short = length + kSlack < World::kTouchMinimum && (cut(a) || cut(b));
        if (is_short) r.cut = cut(a) ? a.by : b.by;
    };
    axis(1, 0, r.across, r.short_across);
    axis(0, 1, r.down, r.short_down);
    return r;
}

// Empty when presses reach `s` (one of `near`) as a finger needs, else why not.
std::string judge(const Spot& s, const std::vector<const Spot*>& near) {
    Reach r = reach(s, near);
    if (!r.over && !r.off_screen && !r.short_across && !r.short_down) return "";
    if (!s.circle && !s.small() && finger_fits(s, near)) return "";
    std::string at = source_of(*s.obj) + ": '" + s.obj->name() + "': ";
    auto named = [&](const Spot* x) { return "'" + x->obj->name() + "' (" + source_of(*x->obj) + ")"; };
    if (r.off_screen) return at + "its centre lies off the screen";
    if (r.over) return at + (r.over->obj ? named(r.over) : std::string("nothing")) + " takes the presses at its very centre";
    return at + "presses reach it over " + px(r.across) + " x " + px(r.down) + " design px through its centre (its area " +
           px(s.w) + " x " + px(s.h) + "), cut short by " +
           (!r.cut ? std::string("the screen's edge")
                   : named(r.cut) + (r.cut->answers ? ", large enough to spare it" : ", which answers nothing")) +
           ", under " + px(World::kTouchMinimum) + " x " + px(World::kTouchMinimum) +
           " (40 CSS px on a phone 360 px tall): move or grow it, or say why with small:";
}

}  // namespace

std::vector<std::string> size_faults(const World& w) {
    std::vector<std::string> out;
    std::vector<const GameObject*> marked;
    std::vector<const GameObject*> needed;  // marked and rightly so

    w.for_each_object([&](GameObject& o) {
        if (!o.small_why().empty()) marked.push_back(&o);
        const Text* t = o.text();
        if (!t || o.destroyed()) return;
        float size = o.layer() ? t->size() : t->size() * kWorldPx;
        if (size + kSlack >= kLeastCaption) return;
        if (!o.small_why().empty()) {
            needed.push_back(&o);
            return;
        }
        out.push_back(source_of(o) + ": '" + o.name() + "': a caption of " + px(size) + " design px, under " +
                      px(kLeastCaption) + " (12 CSS px on a phone 360 px tall): enlarge it, or say why with small:");
    });

    std::vector<Spot> spots = spots_of(w);
    for (const Spot& s : spots) {
        // What a player presses: a hit area with a script, an image that takes presses.
        if (!s.answers) continue;
        std::vector<const Spot*> near;
        for (const Spot& n : spots) {
            if (&n != &s) {
                if (n.canvas != s.canvas) {
                    // The bar and the buttons shown over the room block its presses.
                    if (!n.canvas || !n.shown) continue;
                } else if (!n.canvas && !(n.cell == s.cell)) {
                    continue;
                } else if (n.canvas && n.layer_key() != s.layer_key() && !(n.shown && s.shown) &&
                           !(n.shown && n.layer_key() > s.layer_key())) {
                    continue;  // panels of other layers come one at a time; one shown at load stays above
                } else if (!n.shown && s.shown && within(n, s)) {
                    continue;  // comes later on it (a drawer of the opened cabinet): another state
                } else if (alternatives(s, n)) {
                    continue;
                }
            }
            near.push_back(&n);
        }
        // Measured as if shown and enabled: scripts switch press areas on and off.
        Spot me = s;
        me.enabled = true;
        for (const Spot*& n : near)
            if (n == &s) n = &me;
        std::string fault = judge(me, near);
        if (fault.empty()) continue;
        if (!s.obj->small_why().empty()) needed.push_back(s.obj);
        else out.push_back(std::move(fault));
    }

    for (const GameObject* o : marked)
        if (std::find(needed.begin(), needed.end(), o) == needed.end())
            out.push_back(source_of(*o) + ": '" + o->name() + "' says small: but its caption and press area are large enough");
    return out;
}

}  // namespace sr::tool

namespace sr::tool {

std::vector<std::string> press_faults_now(const World& w) {
    std::vector<std::string> out;
    const Camera* cam = w.main_camera();
    if (!cam) return out;
    ViewCell view = view_cell(cam->object().world_position());
    std::vector<Spot> spots = spots_of(w);
    std::vector<const Spot*> near;
    for (const Spot& s : spots)
        if (s.shown && s.enabled && (s.canvas || s.cell == view)) near.push_back(&s);
    for (const Spot* s : near) {
        if (!s->answers || !s->obj->small_why().empty()) continue;
        // Under a panel or the bar, or a lid still over it: not to be pressed now.
        const Spot* top = taker(near, s->cx, s->cy);
        if (top && top != s && (top->layer_key() > s->layer_key() || covers(*top, *s))) continue;
        if (std::string fault = judge(*s, near); !fault.empty()) out.push_back(std::move(fault));
    }
    return out;
}

}  // namespace sr::tool
