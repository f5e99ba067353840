#include "frame/rows.h"
#include "rooms/registry.h"
#include "rooms/room3/button_locks.h"
#include "rooms/room3/common.h"
#include "rooms/room3/items.h"

namespace sr::rooms {

void register_room3(KindTable& t) {
    using namespace room3;
    // The inventory (the icons carry the generic Item), then the flashlight,
    // coin slots and the door.
    frame::inventory(t, inventory());
    // On the zoom panel, over the flashlight's open battery place: the battery
    // in hand goes in, once, and the dark flashlight becomes the lit one.
    frame::use_spot(t, "Use_r3_battery",
                    {.needs = item::battery,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"battery", item::battery}},
                                .hides = {"light1", "light_battery2_b"},
                                .shows = {"light2", "light_battery3_b"}}}});
    // The dark spot: with the lit flashlight in hand the view above shows what
    // lies there. The flashlight stays in hand.
    frame::use_spot(t, "Use_r3_light", {.needs = item::light2, .steps = {{.camera_dy = 1}}, .stays = true});
    // The key in the lit place; taking it uses the flashlight up, whatever is in hand.
    frame::use_spot(t, "Get_tboxkey",
                    {.steps = {{.sound = "itemget",
                                .spends = {{"light2", item::light2}},
                                .hides = {"bed_light1"},
                                .shows = {"bed_light2", "tboxkey"}}}});
    t.add<Use_coin>();
    // The exit: with the key it unlocks and opens; without it, it rattles.
    frame::exit_door(t, "Door_open_r3",
                     {.room = 3, .key = item::key, .key_icon = "key", .rattle = "doorclose",
                      .steps = {{.sound = "doorkey"},
                                {.after = 0.6, .sound = "dooropen"},
                                {.after = 0.7, .hides = {"main"}, .shows = {"main_dooropen"}}}});
    // Straight into what a lock opened, from the main view, with its sound.
    frame::camera_jump(t, "Move_bedtable_open", -1, 1, "drawer");
    frame::camera_jump(t, "Move_cabinetbox_open", 1, 1, "box2open");
    frame::camera_jump(t, "Move_table_battery", 2, 1, "drawer");
    frame::camera_jump(t, "Move_table_boxopen", 0, -1, "box2open");
    // Button-sequence locks.
    register_button_locks(t);
}

}  // namespace sr::rooms
