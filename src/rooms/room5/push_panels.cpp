#include "rooms/room5/push_panels.h"

#include "frame/rows.h"
#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

void register_push_panels(KindTable& t) {
    // Each tile shows itself pressed (`panel`) for 0.1 s. Panel 2 and the
    // tiles out of the order click when they come back up, the others when
    // pressed.
    const frame::PressRule tile{.counter = "Number", .pushed = "panel"};
    auto rule = [&](std::vector<int> advance, int otherwise) {
        frame::PressRule r = tile;
        r.advance = std::move(advance), r.otherwise = otherwise;
        return r;
    };
    frame::PressRule two = rule({}, 1), out = rule({}, 0), one = rule({}, 0);
    two.counter = "number", two.holds = true, two.click_after = true;  // starts (and restarts) the order
    out.click_after = true;                                            // 3, 6, 7, 8: back to 0
    // Panel 1 finishes the order: the tiles go, the way into the shelf opens
    // and the umbrella, whose work is done by then, is spent.
    one.opens_at = 3;
    one.opening = {{.sound = "boxkey",
                    .spends = {{"umbrella", item::umbrella}},
                    .hides = {"move_table_shelf2", "panel2", "panel3", "panel4", "panel5", "panel6", "panel7", "panel8"},
                    .shows = {"move_panel_shelf2open", "move_table_shelf2open"}}};
    frame::press_lock(t, "Shelf2_panel2", two);
    frame::press_lock(t, "Shelf2_panel5", rule({1}, 0));
    frame::press_lock(t, "Shelf2_panel4", rule({2}, 0));
    frame::press_lock(t, "Shelf2_panel1", one);
    frame::press_lock(t, "Shelf2_panel", out);
}

}  // namespace sr::rooms::room5
