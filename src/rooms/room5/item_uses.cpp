#include "rooms/room5/item_uses.h"

#include "frame/rows.h"
#include "rooms/room5/common.h"

namespace sr::rooms::room5 {

void register_item_uses(KindTable& t) {
    frame::use_spot(t, "Use_pliers",
                    {.needs = item::pliers,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"pliers", item::pliers}},
                                .hides = {"move_umbrella_chain"},
                                .shows = {"umbrella_chain2", "umbrella2", "get_umbrella"}}}});
    frame::use_spot(t, "Use_umbrella",
                    {.needs = item::umbrella, .steps = {{.sound = "itemget", .shows = {"skey", "pendantlamp2"}}}});
    // The trunk without its key knocks and shows itself shaken for 0.2 s.
    frame::use_spot(t, "Use_skey_r5",
                    {.needs = item::skey,
                     .steps = {{.sound = "boxkey", .spends = {{"skey", item::skey}}, .shows = {"move_trunk_open"}}},
                     .refused = {{.sound = "boxclose", .shows = {"table_trunk2"}},
                                 {.after = 0.2, .hides = {"table_trunk2"}}}});
    frame::use_spot(t, "Use_light_r5",
                    {.needs = item::light,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"light_r5", item::light}},
                                .shows = {"table2", "main_desklamp", "table_desklamp2", "table_desklamp2_in2"}}}});
    // A second of sweeping, then the sweep stops and the picture shows.
    frame::use_spot(t, "Use_brush",
                    {.needs = item::brush,
                     .steps = {{.sound = "sweep", .spends = {{"brush", item::brush}}},
                               {.after = 1.0, .shows = {"pict2", "pict_apple2"}, .hush = true}}});
    // The knob fitted into the door's empty hole makes the door pressable.
    frame::use_spot(t, "Use_knob",
                    {.needs = item::knob,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"knob", item::knob}},
                                .shows = {"main_knob", "door2", "door_open"}}}});
}

}  // namespace sr::rooms::room5
