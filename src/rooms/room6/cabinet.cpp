#include "rooms/room6/cabinet.h"

#include "frame/navigation/navigation.h"
#include "frame/rows.h"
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

// The counter after each press, 0.2 s after it: c, s, s, c, s, s brings it
// to 6 and the seventh press, on s, opens one view down. A c out of turn
// starts over at 1, an s out of turn at 0. Button c holds the counter.
void register_two_button_lock(KindTable& t) {
    frame::press_lock(t, "Push_panel_c",
                      {.counter = "number", .holds = true, .advance = {3}, .otherwise = 1,
                       .pushed = "cabinet_panel_c", .press_time = 0.2});
    frame::press_lock(t, "Push_panel_s",
                      {.counter = "Number", .advance = {1, 2, 4, 5}, .opens_at = 6, .pushed = "cabinet_panel_s",
                       .press_time = 0.2,
                       .opening = {{.sound = "boxkey",
                                    .spends = {{"siori2", item::siori2}},  // in hand or not
                                    .hides = {"move_cabinet_panel"},
                                    .shows = {"move_cabinet_open"},
                                    .camera_dy = -1}}});
}

}  // namespace sr::rooms::room6
