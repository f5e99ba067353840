#include "frame/rows.h"
#include "rooms/registry.h"
#include "rooms/room5/item_uses.h"
#include "rooms/room5/items.h"
#include "rooms/room5/knob_lock.h"
#include "rooms/room5/number_lock.h"
#include "rooms/room5/push_panels.h"

namespace sr::rooms {

void register_room5(KindTable& t) {
    using namespace room5;
    // Inventory: the icons carry the frame's Item; the tinter and the zoom button.
    frame::inventory(t, inventory());
    // The door knob and the door.
    // The exit: the key turns, the view steps up to the door; the last room
    // unlocks nothing.
    frame::exit_door(t, "Door_open_r5",
                     {.room = 5, .key = item::key, .key_icon = "key",
                      .steps = {{.sound = "doorkey", .camera_dy = 1},
                                {.after = 0.6, .sound = "dooropen", .shows = {"main_dooropen1"}},
                                {.after = 0.7, .hides = {"main_dooropen1"}, .shows = {"main_dooropen2"}}}});
    // Shelf 2's push panels: 2, 5, 4, 1.
    register_push_panels(t);
    // Cabinet 1's four knobs.
    t.add<Nob_rotate>();
    // Shelf 1: the frame's letter dials (forward and back) and an OK button
    // that shows its pressed picture for 0.2 s and opens at once on P, O, N.
    frame::lock_ok(t, "Shelf1_panel_ok",
                   {.wheels = {"Alp1", "Alp2", "Alp3"},
                    .answer = "PON",
                    .opens = "move_panel_shelf1open",
                    .shows = {"move_table_shelf1open"},
                    .hides = {"alp1_az", "alp1_za", "alp2_az", "alp2_za", "alp3_09", "alp3_90", "move_table_shelf1"},
                    .click = "kachi",
                    .pressed = "table_shelf1_panel2",
                    .press_time = 0.2,
                    .open_delay = 0});
    // Cabinet 2: the frame's digit dials, each with a down-button, and its OK.
    frame::digit_turn(t, "Panel_num_90", "Number", "number_panel", "panel", -1);
    t.add<Open_cabinet2>();
    // Item uses.
    register_item_uses(t);
}

}  // namespace sr::rooms
