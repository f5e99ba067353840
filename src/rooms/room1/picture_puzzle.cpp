#include "rooms/room1/picture_puzzle.h"

#include "frame/rows.h"
#include "rooms/room1/common.h"

namespace sr::rooms::room1 {

void register_picture_puzzle(KindTable& t) {
    // Every push: its sound and a look at the pushed picture for 0.1 s, in
    // the view beside the picture's, then back. The down button holds the
    // count of right pushes in a row; a down push is the first and the
    // fourth of the answer, so a wrong one still starts a new try.
    const frame::PressRule push{.counter = "Pictnum", .click = "pictmove"};
    auto button = [&](int dx, int dy) {
        frame::PressRule r = push;
        r.glimpse_dx = dx, r.glimpse_dy = dy;
        return r;
    };
    frame::PressRule d = button(0, 1), l = button(-1, 1), r = button(1, 1), u = button(0, 2);
    d.counter = "pictnum", d.holds = true, d.advance = {0, 3}, d.otherwise = 1;
    l.advance = {1};
    r.advance = {2};
    // Up after down, left, right, down takes the picture away; the first memo
    // was the clue: spent in both its states, picked up or not.
    u.opens_at = 4;
    u.opening = {{.sound = "pictremove",
                  .spends = {{"memo1_1", item::memo1_1}, {"memo1_2", item::memo1_2}},
                  .hides = {"pict", "main"},
                  .shows = {"kinko", "move_kinko_alp", "main2"},
                  .destroys = {"move_pict_d", "move_pict_l", "move_pict_r"}}};
    frame::press_lock(t, "Pict_d", d);
    frame::press_lock(t, "Pict_l", l);
    frame::press_lock(t, "Pict_r", r);
    frame::press_lock(t, "Pict_u", u);
}

}  // namespace sr::rooms::room1
