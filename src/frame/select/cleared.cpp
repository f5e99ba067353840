#include "frame/select/cleared.h"

#include <algorithm>

#include "frame/kit.h"
#include "frame/scenes/rooms.h"

namespace sr::frame {

namespace {
constexpr int kRooms = 6;
constexpr double kRevealStep = 1.0 / 30;
}  // namespace

void record_exit(World& w, int room) {
    Exit_record& r = w.global<Exit_record>();
    int next = next_room(room);
    r.room = room;
    // Before the hand-over writes the key: a replay opens nothing new.
    r.opened_new = next && w.store().get(progress_key(next)) != 1;
    if (next == 0) r.last_cleared = true;
}

bool room_cleared(World& w, int room) {
    int next = next_room(room);
    if (next) return w.store().get(progress_key(next)) == 1;
    // The last room writes no key: remembered for the run, and forgotten
    // once its own key is gone (progress erased).
    Exit_record& r = w.global<Exit_record>();
    if (w.store().get(progress_key(room)) != 1) r.last_cleared = false;
    return r.last_cleared;
}

Cleared_marks::Cleared_marks() : marks(kRooms, nullptr), starts(kRooms, nullptr) {
    for (int n = 1; n <= kRooms; ++n) names_.push_back("cleared" + std::to_string(n));
    for (int n = 1; n <= kRooms; ++n) names_.push_back("start_main" + std::to_string(n));
}

void Cleared_marks::own_fields(FieldVisitor& f) {
    for (int i = 0; i < kRooms; ++i) f(names_[i].c_str(), marks[i]);
    for (int i = 0; i < kRooms; ++i) f(names_[kRooms + i].c_str(), starts[i]);
    f("reveal_lock", reveal_lock);
    f("ending", ending);
}

void Cleared_marks::start() {
    World& w = world();
    for (int n = 1; n <= kRooms; ++n) set_shown(marks[n - 1], room_cleared(w, n));
    Exit_record& r = w.global<Exit_record>();
    int from = r.room;
    r.room = 0;  // once
    if (from == 0) return;
    int opened = next_room(from);
    if (opened == 0) {
        run(show_ending());
        return;
    }
    GameObject* card = starts[opened - 1];
    if (r.opened_new && shown(card)) run(reveal(card));
}

// Still too dark to see the card: the first half of the fade-in.
bool Cleared_marks::fading() const { return world().fade().active && world().fade().opacity > 0.5f; }

// A padlock of its own (`reveal_lock`, so that the card's `lock<N>` stays as
// Unlock left it) covers the card while the fade is still dark, then lifts
// and fades as the card grows in under it. The card takes presses all along:
// the padlock has no hit area.
Sequence Cleared_marks::reveal(GameObject* card) {
    Sprite* cs = card->sprite();
    Sprite* ls = reveal_lock ? reveal_lock->sprite() : nullptr;
    if (!cs) co_return;
    const Vec2 size = cs->size();
    const Vec3 at = card->local_position();  // both lie in the cards group
    if (ls) {
        reveal_lock->set_local_position(at);
        ls->set_colour({1, 1, 1, 1});
        reveal_lock->set_active(true);
    }
    while (fading()) co_await wait(kRevealStep);
    const int steps = static_cast<int>(kRevealSeconds / kRevealStep);
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        float ease = 1 - (1 - t) * (1 - t);
        float grow = 0.85f + 0.15f * ease;
        cs->set_size({size.x * grow, size.y * grow});
        if (ls) {
            ls->set_colour({1, 1, 1, 1 - ease});
            reveal_lock->set_local_position({at.x, at.y + 0.5f * ease, at.z});
        }
        if (i < steps) co_await wait(kRevealStep);
    }
    cs->set_size(size);
    hide(reveal_lock);
}

// Once the room select has faded in, so that the player sees where it lies.
Sequence Cleared_marks::show_ending() {
    while (world().fade().active) co_await wait(kRevealStep);
    show(ending);
}

void Ending_close::on_press() { hide(ending); }

}  // namespace sr::frame
