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
    t.add<Use_r3_battery>();
    t.add<Use_r3_light>();
    t.add<Get_tboxkey>();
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
