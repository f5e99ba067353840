/*
 * Supplies room 2's inventory rows and turns memo1 into memo2. The zoom button's hook and the
 * press on memo1's picture both use the same camera test to pick memo2's face, so they agree. The
 * press puts memo2 in hand through the selection flags, the condition the hook checks first.
 */
#include "rooms/room2/items.h"

#include <array>

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room2 {

using frame::flags;

bool at_memo_view(const GameObject* camera) {
    // Without a camera the answer is no, which leaves memo2 with its plain face.
    if (!camera) return false;
    static constexpr std::array<Vec3, 3> kMemoViews{{{0, -10, -10}, {0, -20, -10}, {0, -30, -10}}};
    Vec3 p = camera->world_position();
    for (const Vec3& v : kMemoViews) {
        Vec3 d = p - v;
        // The distance is squared, so the tolerance is 0.00001 units: a camera 0.001 away gives
        // 0.000001 and fails.
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return true;
    }
    return false;
}

frame::Inventory inventory() {
    return {.items = {{"battery", item::battery, "battery_bg", "battery_b"},
                      {"parts_b", item::parts_b, "parts_b_bg", "parts_b_b"},
                      {"parts_w", item::parts_w, "parts_w_bg", "parts_w_b"},
                      {"skey2", item::skey, "skey_bg", "skey_b"},
                      {"driver", item::driver, "driver_bg", "driver_b"},
                      {"memo1", item::memo1, "memo_bg", "memo1_b"},
                      {"memo2", item::memo2, "memo_bg", ""},
                      {"card", item::card, "card_bg", "card_b"}},
            .tinter = "BgManager2",
            .zoom_button = "OpenAbout2",
            .hook_fields = {"memo2_b", "memo3_b", "maincamera"},
            // memo2 shows its hidden ink (memo3_b) under the violet lamp only.
            .hook = [](frame::Zoom_button& z) {
                GameObject *plain = z.field("memo2_b"), *ink = z.field("memo3_b");
                // With another item in hand, both faces are cleared so neither lingers over its
                // picture.
                if (!in_hand(z.world(), item::memo2)) {
                    hide(plain);
                    hide(ink);
                    return;
                }
                z.open();
                bool violet = at_memo_view(z.field("maincamera"));
                frame::set_shown(ink, violet);
                frame::set_shown(plain, !violet);
            }};
}

void Get_memo2::on_press() {
    play_se(world(), memo2s);
    flags(world()).set(item::memo1, false);
    flags(world()).set(item::memo2, true);
    show(memo2);
    hide(memo1);
    hide(memo1_b);
    // The face is chosen once, at this press; moving the camera afterwards does not swap it here.
    show(at_memo_view(maincamera) ? memo3_b : memo2_b);
}

}  // namespace sr::rooms::room2
