#include "frame/rows.h"
#include "rooms/registry.h"
#include "rooms/room6/cabinet.h"
#include "rooms/room6/flame.h"
#include "rooms/room6/items.h"

namespace sr::rooms {

void register_room6(KindTable& t) {
    using namespace room6;
    using frame::Then;
    // Inventory: every icon carries the frame's Item with its index; the
    // table names the items for scenarios. The tinter and the zoom button.
    frame::inventory(t, inventory());
    // Pick-ups whose spot shows the thing in place (back1) over a view
    // drawn without it: the scene sets the view without it to none.
    frame::pick_up(t, "Get_siori", "siori_in", "siori_out", "siori1", Then::destroy_hotspot);
    frame::pick_up(t, "Get_pliers", "pliers_in", "pliers_out", "pliers", Then::destroy_hotspot);
    frame::pick_up(t, "Get_hummer", "hummer_in", "hummer_out", "hummer", Then::destroy_hotspot);
    frame::pick_up(t, "Get_photo", "crate_photo", "crate_photo_out", "photo", Then::destroy_hotspot);
    // The candle, the key behind the bricks, the hammer box, the door.
    // The candle in its stick, seen from two views: both lose it at once.
    frame::use_spot(t, "Get_candle", {.steps = {{.sound = "itemget", .shows = {"back1", "back2", "item"}}}});
    // The key behind the loose brick; the photo's job is done, in hand or not.
    frame::use_spot(t, "Get_key_r6",
                    {.steps = {{.sound = "itemget", .spends = {{"photo", item::photo}}, .shows = {"bricks_open2", "key"}}}});
    t.add<Use_hummer>();
    // The exit door: locked without the key (a knock of the box's sound).
    frame::exit_door(t, "Door_open_r6",
                     {.room = 6, .key = item::key, .key_icon = "key", .rattle = "boxclose",
                      .steps = {{.sound = "doorkey"}, {.after = 0.6, .sound = "dooropen2", .shows = {"main_door"}}}});
    // The flame: the candle burns down around the treasure-box key; the
    // bookmark's hidden ink comes out.
    t.add<Use_flame>();
    t.add<Get_tboxkey_r6>();
    t.add<Candle_burn>();
    t.add<Glint>();
    // The deer, the switch and the two-button lock.
    t.add<Get_switch>();
    // The switch fitted into the cabinet brings up the two buttons.
    frame::use_spot(t, "Use_switch",
                    {.needs = item::cabinetswitch,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"item", item::cabinetswitch}},
                                .hides = {"cabinet_panel1"},
                                .shows = {"cabinet2", "main_cabinet", "push_panel_c", "push_panel_s"}}}});
    register_two_button_lock(t);
}

}  // namespace sr::rooms
