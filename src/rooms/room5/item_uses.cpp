#include "rooms/room5/item_uses.h"

namespace sr::rooms::room5 {

void Use_pliers::on_press() {
    if (!in_hand(world(), item::pliers)) return;
    spend(world(), pliers, item::pliers);
    play_se(world(), itemuse);
    show(umbrella_chain2);
    show(umbrella2);
    show(get_umbrella);
    hide(move_umbrella_chain);
    object().destroy();
}

void Use_umbrella::on_press() {
    if (!in_hand(world(), item::umbrella)) return;
    play_se(world(), itemget);
    show(skey);
    show(pendantlamp2);
    object().destroy();
}

Sequence Use_skey_r5::trunk() {
    if (!in_hand(world(), item::skey)) {
        play_se(world(), boxclose);
        show(table_trunk2);
        co_await wait(0.2);
        hide(table_trunk2);
        co_return;
    }
    spend(world(), skey, item::skey);
    play_se(world(), boxkey);
    show(move_trunk_open);
    object().destroy();
}

void Use_light_r5::on_press() {
    if (!in_hand(world(), item::light)) return;
    spend(world(), light_r5, item::light);
    play_se(world(), itemuse);
    show(table2);
    show(main_desklamp);
    show(table_desklamp2);
    show(table_desklamp2_in2);
    object().destroy();
}

Sequence Use_brush::use() {
    if (!in_hand(world(), item::brush)) co_return;
    spend(world(), brush, item::brush);
    play_se(world(), sweep);
    co_await wait(1.0);

    play_se(world(), Clip{});  // the sweep stops
    show(pict2);
    show(pict_apple2);
    object().destroy();
}

}  // namespace sr::rooms::room5
