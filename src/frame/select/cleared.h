// The room select's rewards: a mark on every cleared room's card, the card
// that an exit just unlocked revealing itself, and the ending card after the
// last room. Reads the progress keys only; writes nothing to the store.
#pragma once

#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// What the exits of this run left for the room select (memory only).
struct Exit_record {
    int room = 0;               // the room whose exit led here, until the select screen has seen it
    bool opened_new = false;    // that exit unlocked a room that was locked before
    bool last_cleared = false;  // the last room of the order was left this run
};
// Called by the exit hand-over.
void record_exit(World& w, int room);

// Whether room n counts as cleared: the key its exit writes reads 1 (the
// last room: left this run, and its own key still there).
bool room_cleared(World& w, int room);

// On the select screen: shows `cleared<N>` for every cleared room; after an
// exit, reveals the card it unlocked (`start_main<N>` comes in from under a
// padlock that lifts away) once, in `kRevealSeconds`; after the last room's exit,
// shows `ending` once the fade-in is over.
class Cleared_marks : public Script {
public:
    static constexpr double kRevealSeconds = 0.6;
    Cleared_marks();
    std::vector<GameObject*> marks;   // cleared1 ... cleared6
    std::vector<GameObject*> starts;  // start_main<N> by room number; Room 1's is an image
    GameObject* reveal_lock = nullptr;  // the padlock that lifts off a revealed card
    GameObject* ending = nullptr;
    void own_fields(FieldVisitor& f) override;
    void start() override;

private:
    Sequence reveal(GameObject* card);
    bool fading() const;
    Sequence show_ending();
    std::vector<std::string> names_;
};

// On the ending card and its backdrop: a press closes it.
class Ending_close : public Script {
public:
    GameObject* ending = nullptr;
    SR_FIELDS(ending)
    void on_press() override;
};

}  // namespace sr::frame
