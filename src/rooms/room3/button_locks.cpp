#include "rooms/room3/button_locks.h"

#include <string>
#include <vector>

#include "frame/rows.h"
#include "rooms/room3/common.h"

namespace sr::rooms::room3 {

namespace {

// One button of a panel: its kind, its pushed picture, its counter rule;
// whether it holds the counter (the others reach it through `Num`) and
// whether it is the one that opens.
struct Button {
    const char* kind;
    const char* pushed;
    std::vector<int> advance;
    int otherwise = 0;
    bool holds = false, opens = false;
};

// A panel's buttons over its picture `normal`; the opener's rule starts from `opener`.
void panel(KindTable& t, const char* normal, const std::vector<Button>& buttons, const frame::PressRule& opener) {
    for (const Button& b : buttons) {
        frame::PressRule r = b.opens ? opener : frame::PressRule{};
        r.counter = b.holds ? "num" : "Num";
        r.holds = b.holds;
        r.advance = b.advance;
        r.otherwise = b.otherwise;
        r.pushed = b.pushed;
        r.normal = normal;
        frame::press_lock(t, b.kind, r);
    }
}

// The opening, 0.2 s after the last press: the lock's sound, 0.2 s later one
// view step up, the way to the panel swapped for the way to what it opened.
std::vector<frame::Step> open_up(const std::string& panel_way, const std::string& open_way,
                                 std::vector<std::pair<std::string, int>> spends = {}) {
    return {{.after = 0.2, .sound = "boxkey"},
            {.after = 0.2, .spends = std::move(spends), .hides = {panel_way}, .shows = {open_way}, .camera_dy = 1}};
}

}  // namespace

void register_button_locks(KindTable& t) {
    // Bed panel: 5, 3, 2, 4, 6, 1. Button 5 holds the count and starts the
    // answer from anywhere; button 1 opens on 5 and sets any other count to 0.
    panel(t, "bedtable_panel",
          {{"Bed_panel5", "bedtable_panel5", {}, 1, true},
           {"Bed_panel3", "bedtable_panel3", {1}},
           {"Bed_panel2", "bedtable_panel2", {2}},
           {"Bed_panel4", "bedtable_panel4", {3}},
           {"Bed_panel6", "bedtable_panel6", {4}},
           {"Bed_panel1", "bedtable_panel1", {}, 0, false, true}},
          {.opens_at = 5, .opening = open_up("move_bedtable_panel", "move_bedtable_open")});

    // Cabinet box panel: right, centre, centre, left, right. Right holds the
    // count, starts the answer and, after left, opens.
    panel(t, "cabinet_box_panel",
          {{"Cabinet_panel_r", "cabinet_box_panel_r", {4}, 1, true, true},
           {"Cabinet_panel_c", "cabinet_box_panel_c", {1, 2}},
           {"Cabinet_panel_l", "cabinet_box_panel_l", {3}}},
          {.opens_at = 5, .check_first = false, .opening = open_up("move_cabinetbox_panel", "move_cabinetbox_open")});

    // Table panel: 4, 1, 4, 2, 2, 2, 3, 3. Button 4 holds the count and starts
    // the answer, except after 4, 1, where it is the third press; the second 3
    // opens, and the book that held the answer is spent, in hand or not.
    panel(t, "table_panel",
          {{"Table_panel4", "table_panel4", {2}, 1, true},
           {"Table_panel1", "table_panel1", {1}},
           {"Table_panel2", "table_panel2", {3, 4, 5}},
           {"Table_panel3", "table_panel3", {6, 7}, 0, false, true}},
          {.opens_at = 8, .check_first = false,
           .opening = open_up("move_table_panel", "move_table_battery", {{"book", item::book}})});
}

}  // namespace sr::rooms::room3
