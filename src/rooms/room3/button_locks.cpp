#include "rooms/room3/button_locks.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::rooms::room3 {

namespace {
int* counter_of(auto* holder) { return holder ? &holder->num : nullptr; }

// The counter rules, applied 0.1 s after each press. A step advances the
// counter from the value before it; anything else falls back to 0.
namespace rule {
int step(int counter, int from) { return counter == from ? from + 1 : 0; }
}  // namespace rule

// Bed panel.
int bed5(int) { return 1; }  // starts the answer from anywhere
int bed3(int n) { return rule::step(n, 1); }
int bed2(int n) { return rule::step(n, 2); }
int bed4(int n) { return rule::step(n, 3); }
int bed6(int n) { return rule::step(n, 4); }

// Cabinet box panel.
int cabinet_c(int n) { return (n == 1 || n == 2) ? n + 1 : 0; }
int cabinet_l(int n) { return rule::step(n, 3); }

// Table panel. Button 4 starts the answer, except after 4, 1, where it is
// the answer's third press.
int table4(int n) { return n == 2 ? 3 : 1; }
int table1(int n) { return rule::step(n, 1); }
int table2(int n) { return (n >= 3 && n <= 5) ? n + 1 : 0; }
int table3(int n) { return (n == 6 || n == 7) ? n + 1 : 0; }
}  // namespace

void LockButton::press_look(GameObject* normal, GameObject* pushed, const Clip& kachi) {
    play_se(world(), kachi);
    show(pushed);
    hide(normal);
}

void LockButton::rest_look(GameObject* normal, GameObject* pushed) {
    hide(pushed);
    show(normal);
}

Sequence LockButton::push(int* counter, int (*apply)(int), GameObject* normal, GameObject* pushed, Clip kachi) {
    press_look(normal, pushed, kachi);
    co_await wait(0.1);

    rest_look(normal, pushed);
    if (counter) *counter = apply(*counter);
}

void LockButton::open_up(GameObject* maincamera, GameObject* move_panel, GameObject* move_open) {
    frame::step_camera(maincamera, {0, frame::kViewStepY, 0});
    hide(move_panel);
    show(move_open);
    object().destroy();
}

Sequence Bed_panel5::panel5() { return push(&num, bed5, bedtable_panel, bedtable_panel5, kachi); }
Sequence Bed_panel2::panel2() { return push(counter_of(Num), bed2, bedtable_panel, bedtable_panel2, kachi); }
Sequence Bed_panel3::panel3() { return push(counter_of(Num), bed3, bedtable_panel, bedtable_panel3, kachi); }
Sequence Bed_panel4::panel4() { return push(counter_of(Num), bed4, bedtable_panel, bedtable_panel4, kachi); }
Sequence Bed_panel6::panel6() { return push(counter_of(Num), bed6, bedtable_panel, bedtable_panel6, kachi); }

Sequence Bed_panel1::panel1() {
    press_look(bedtable_panel, bedtable_panel1, kachi);
    co_await wait(0.1);

    rest_look(bedtable_panel, bedtable_panel1);
    if (!Num) co_return;
    if (Num->num != 5) {  // the counter stays 5 once open
        Num->num = 0;
        co_return;
    }
    co_await wait(0.2);

    play_se(world(), boxkey);
    co_await wait(0.2);

    open_up(maincamera, move_bedtable_panel, move_bedtable_open);
}

Sequence Cabinet_panel_c::panel_c() {
    return push(counter_of(Num), cabinet_c, cabinet_box_panel, cabinet_box_panel_c, kachi);
}
Sequence Cabinet_panel_l::panel_l() {
    return push(counter_of(Num), cabinet_l, cabinet_box_panel, cabinet_box_panel_l, kachi);
}

Sequence Cabinet_panel_r::panel_r() {
    press_look(cabinet_box_panel, cabinet_box_panel_r, kachi);
    co_await wait(0.1);

    rest_look(cabinet_box_panel, cabinet_box_panel_r);
    if (num != 4) {  // right also starts the answer
        num = 1;
        co_return;
    }
    num = 5;
    co_await wait(0.2);

    play_se(world(), boxkey);
    co_await wait(0.2);

    open_up(maincamera, move_cabinetbox_panel, move_cabinetbox_open);
}

Sequence Table_panel4::panel4() { return push(&num, table4, table_panel, table_panel4, kachi); }
Sequence Table_panel1::panel1() { return push(counter_of(Num), table1, table_panel, table_panel1, kachi); }
Sequence Table_panel2::panel2() { return push(counter_of(Num), table2, table_panel, table_panel2, kachi); }

Sequence Table_panel3::panel3() {
    press_look(table_panel, table_panel3, kachi);
    co_await wait(0.1);

    rest_look(table_panel, table_panel3);
    if (!Num) co_return;
    Num->num = table3(Num->num);
    if (Num->num != 8) co_return;
    co_await wait(0.2);

    play_se(world(), boxkey);
    co_await wait(0.2);

    // The book held the answer: it is spent whether or not it is in hand.
    frame::spend(world(), book, item::book);
    open_up(maincamera, move_table_panel, move_table_battery);
}

}  // namespace sr::rooms::room3
