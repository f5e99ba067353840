/*
 * Opens shelf 2 when its tiles are pressed in the right order. The tiles share one count, kept in
 * panel 2 and reached through Number, and each changes or tests it 0.1 s after its press, once its
 * picture is hidden.
 */
#include "rooms/room5/push_panels.h"

namespace sr::rooms::room5 {

namespace {

// The count moves on from `from` to `from + 1`, any other count falls to 0.
void advance(Shelf2_panel2* counter, int from) {
    // With from = 1, a count of 1 becomes 2; a second press on panel 5 then finds 2 and drops it
    // to 0.
    if (counter) counter->number = counter->number == from ? from + 1 : 0;
}

}  // namespace

Sequence Shelf2_panel2::push() {
    show(panel);
    co_await wait(0.1);

    hide(panel);
    play_se(world(), kachi);
    // Set, not advanced: 2, 5, 2 stands at 1 again, so 5, 4, 1 still opens.
    number = 1;
}

Sequence Shelf2_panel5::push() {
    play_se(world(), kachi);
    show(panel);
    co_await wait(0.1);

    hide(panel);
    advance(Number, 1);
}

Sequence Shelf2_panel4::push() {
    play_se(world(), kachi);
    show(panel);
    co_await wait(0.1);

    hide(panel);
    advance(Number, 2);
}

Sequence Shelf2_panel1::push() {
    play_se(world(), kachi);
    show(panel);
    co_await wait(0.1);

    hide(panel);
    if (!Number) co_return;
    if (Number->number != 3) {
        Number->number = 0;
        co_return;
    }
    // No hand test here: the order alone opens the shelf, whichever item is held.
    spend(world(), umbrella, item::umbrella);
    play_se(world(), boxkey);
    show(move_panel_shelf2open);
    show(move_table_shelf2open);
    hide(move_table_shelf2);
    for (GameObject* p : {panel2, panel3, panel4, panel5, panel6, panel7, panel8}) hide(p);
    object().destroy();
}

Sequence Shelf2_panel::push() {
    show(panel);
    co_await wait(0.1);

    hide(panel);
    play_se(world(), kachi);
    if (Number) Number->number = 0;
}

}  // namespace sr::rooms::room5
