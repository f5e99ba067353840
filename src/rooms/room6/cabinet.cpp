#include "rooms/room6/cabinet.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"

namespace sr::rooms::room6 {

Sequence Get_switch::getswitch() {
    if (!in_hand(world(), item::pliers)) co_return;
    spend(world(), pliers, item::pliers);
    if (HitArea* h = object().hit_area()) h->set_enabled(false);
    play_se(world(), chain);
    show(objet_deer2);
    co_await wait(0.5);

    play_se(world(), itemget);
    show(objet_deer3);
    hide(objet_deer2);
    show(objet2);
    show(main_deer);
    show(cabinetswitch);  // in the bar, not in hand
    object().destroy();
}

void Use_switch::on_press() {
    if (!in_hand(world(), item::cabinetswitch)) return;
    spend(world(), item, item::cabinetswitch);
    play_se(world(), itemuse);
    hide(cabinet_panel1);
    show(cabinet2);
    show(main_cabinet);
    show(push_panel_c);
    show(push_panel_s);
    object().destroy();
}

// The counter after each press, 0.2 s after it: c, s, s, c, s, s brings it
// to 6 and the seventh press, on s, opens. A c out of turn starts over at 1,
// an s out of turn at 0.
Sequence Push_panel_c::panel_c() {
    play_se(world(), kachi);
    show(cabinet_panel_c);
    co_await wait(0.2);

    hide(cabinet_panel_c);
    number = number == 3 ? 4 : 1;
}

Sequence Push_panel_s::panel_s() {
    play_se(world(), kachi);
    show(cabinet_panel_s);
    co_await wait(0.2);

    hide(cabinet_panel_s);
    if (!Number) co_return;
    int& n = Number->number;
    switch (n) {
        case 6:
            play_se(world(), boxkey);
            frame::step_camera(maincamera, {0, -frame::kViewStepY, 0});  // one view down
            show(move_cabinet_open);
            hide(move_cabinet_panel);
            spend(world(), siori2, item::siori2);  // in hand or not
            object().destroy();
            break;
        case 1:
        case 2:
        case 4:
        case 5:
            ++n;
            break;
        default:
            n = 0;
    }
}

}  // namespace sr::rooms::room6
