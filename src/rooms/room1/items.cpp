#include "rooms/room1/items.h"

#include "frame/scenes/rooms.h"

namespace sr::rooms::room1 {

using frame::flags;

frame::Inventory inventory() {
    return {.items = {{"pen", item::pen, "pen_bg", "pen_b"},
                      {"memo1_1", item::memo1_1, "memo1_bg", "memo1_1_b"},
                      {"memo1_2", item::memo1_2, "memo1_bg", "memo1_2_b"},
                      {"memo2_1", item::memo2_1, "memo2_bg", "memo2_1_b"},
                      {"memo2_2", item::memo2_2, "memo2_bg", "memo2_2_b"},
                      {"usb", item::usb, "usb_bg", "usb_b"},
                      {"gem", item::gem, "gem_bg", ""},
                      {"skey", item::skey, "skey_bg", "skey_b"},
                      {"key", item::key, "key_bg", "key_b"}},
            .tinter = "Bgmanager1",
            .zoom_button = "Openitemabout1",
            .hook_fields = {"gem1_b", "gem1", "gem2_b", "gem2"},
            // Both gems share index 7: show the picture of each gem picked up so far.
            .hook = [](frame::Zoom_button& z) {
                GameObject *gem1_b = z.field("gem1_b"), *gem2_b = z.field("gem2_b");
                if (!in_hand(z.world(), item::gem)) {
                    hide(gem1_b);
                    hide(gem2_b);
                    return;
                }
                if (shown(z.field("gem1"))) show(gem1_b);
                if (shown(z.field("gem2"))) show(gem2_b);
                z.open();
            }};
}

void Get_memo1_2::on_press() {
    if (!in_hand(world(), item::pen)) return;
    spend(world(), pen, item::pen);
    play_se(world(), memo1);
    flags(world()).set(item::memo1_1, false);
    flags(world()).set(item::memo1_2, true);
    show(memo1_2);
    hide(memo1_1);
    show(memo1_2_b);
    hide(memo1_1_b);
}

void Get_memo2_2::on_press() {
    play_se(world(), memo2);
    // The turned memo is the one item in hand. The memo's zoom picture can
    // still be pressed after another icon was taken from the bar beneath the
    // panel, so clearing only the first state could leave two items in hand.
    flags(world()).ResetFlags();
    flags(world()).set(item::memo2_2, true);
    show(memo2_2);
    hide(memo2_1);
    show(memo2_2_b);
    hide(memo2_1_b);
}

}  // namespace sr::rooms::room1
