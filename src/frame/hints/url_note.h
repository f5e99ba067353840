// When no browser opens: the button that tried says where the page is, so
// the player can open it by hand.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// What the last Open_url press did (memory of the run).
struct Url_result {
    std::string address;  // as the button asked for it
    bool opened = true;
    int presses = 0;
};
void note_url_result(World& w, const std::string& address, bool opened);

// After an Open_url on the same object: when that press opened nothing,
// shows `note_en` or `note_jp` (by the caption language) with the address
// for `kShowSeconds`.
class Url_note : public Script {
public:
    static constexpr double kShowSeconds = 8;
    GameObject* note_en = nullptr;
    GameObject* note_jp = nullptr;
    SR_FIELDS(note_en, note_jp)
    void on_press() override;

private:
    Sequence show_for_a_while(GameObject* note);
    int seen_ = 0;   // the Open_url press last read
    int shows_ = 0;  // the latest showing hides the note, not an earlier one
};

}  // namespace sr::frame
