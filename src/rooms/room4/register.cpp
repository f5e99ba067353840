#include "frame/rows.h"
#include "rooms/registry.h"
#include "rooms/room4/button_lock.h"
#include "rooms/room4/cabinet_locks.h"
#include "rooms/room4/items.h"
#include "rooms/room4/water.h"

namespace sr::rooms {

void register_room4(KindTable& t) {
    using namespace room4;
    // Inventory, the door's gears and the door.
    frame::inventory(t, inventory());
    t.add<Use_gear>();
    // The exit door, once both gears sit in it: pressable, it opens at once.
    frame::exit_door(t, "Door_open_r4",
                     {.room = 4, .steps = {{.sound = "dooropen"}, {.after = 0.7, .shows = {"main3"}}}});
    // Kitchen cabinet locks. Each OK button's check, then on opening: what
    // it hides, the way into the cabinet, the cabinet drawn open in the
    // kitchen view (shown here, in the same step, so the view it steps to
    // is right at once), and the step out of the lock view.
    frame::lock_ok(t, "Cabinet1_color_ok",
                   {.colours = {"maru_l", "maru_c", "maru_r"},
                    .colour_answer = "gry",
                    .opens = "move_cabinet1_open",
                    .shows = {"k1_cabinet1_open"},
                    .hides = {"maru_color_c", "maru_color_l", "maru_color_r", "move_cabinet1_panel"},
                    .click = "kachi",
                    .pressed = "kitchen_cabinet_panel2",
                    .press_time = 0.2,
                    .open_delay = 0,
                    .camera = "maincamera",
                    .camera_dy = -1});
    // Cabinet 2: the memos held the code, so opening spends both, picked up or not.
    frame::lock_ok(t, "Cabinet2_num_ok",
                   {.wheels = {"number_1", "number_2", "number_3", "number_4"},
                    .answer = "3243",
                    .opens = "move_cabinet2_open",
                    .shows = {"k2_cabinet2_open"},
                    .hides = {"num_1_panel", "num_2_panel", "num_3_panel", "num_4_panel", "move_cabinet2_panel"},
                    .spends = {{"memo1", item::memo1}, {"memo2", item::memo2}},
                    .click = "panel",
                    .open_delay = 0,
                    .camera = "maincamera",
                    .camera_dy = -1});
    frame::lock_ok(t, "Cabinet3_alp_ok",
                   {.wheels = {"Alp1", "Alp2", "Alp3"},
                    .answer = "HEA",
                    .opens = "move_cabinet3_open",
                    .shows = {"k2_cabinet3_open"},
                    .hides = {"alp1_az_panel", "alp1_za_panel", "alp2_az_panel", "alp2_za_panel", "alp3_az_panel",
                              "alp3_za_panel", "move_cabinet3_panel"},
                    .open_delay = 0,
                    .camera = "maincamera",
                    .camera_dy = 1});
    t.add<Cabinet4_button>();
    frame::lock_ok(t, "Cabinet4_button_ok",
                   {.wheels = {"Button1", "Button2", "Button3", "Button4"},
                    .answer = "3412",
                    .opens = "move_cabinet4_open",
                    .shows = {"k1_cabinet4_open"},
                    .hides = {"move_cabinet4_panel"},
                    .click = "kachi",
                    .pressed = "kitchen_cabinet4_panel2",
                    .press_time = 0.2,
                    .open_delay = 0,
                    .camera = "maincamera",
                    .camera_dy = 1});
    // Ten-button lock and dining cabinet.
    t.add<Lock_button>();
    t.add<Close_cabinet>();
    // Cupboard doors and the refrigerator: whole view steps with a sound.
    frame::camera_jump(t, "Open_cupboard_up", 0, 2, "cupboard");
    frame::camera_jump(t, "Open_cupboard_down", 0, -2, "cupboard");
    frame::camera_jump(t, "Open_refrigerator", -1, 1, "fridge");
    frame::camera_jump(t, "Close_refrigerator", 1, -1, "fridge");
    // Valve, water and the box.
    // The driver opens the sink cabinet's panel; the valve goes on the pipe.
    frame::use_spot(t, "Use_driver",
                    {.needs = item::driver,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"driver", item::driver}},
                                .hides = {"kitchen_cabinet3open1", "kitchen_valve1"},
                                .shows = {"kitchen_cabinet3open2", "kitchen_valve2", "use_valve"}}}});
    frame::use_spot(t, "Use_valve",
                    {.needs = item::valve,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"valve", item::valve}},
                                .hides = {"kitchen_cabinet3open2", "kitchen_valve2"},
                                .shows = {"kitchen_cabinet3open3", "kitchen_valve3", "valve_anime"}}}});
    // In the freezer: the filled box goes in, and 10 s later it can be taken out.
    frame::use_spot(t, "Use_box3",
                    {.needs = item::box3open,
                     .steps = {{.sound = "itemuse",
                                .spends = {{"box3open", item::box3open}},
                                .hides = {"refrigerator_open2_1"},
                                .shows = {"refrigerator_open2_2"}},
                               {.after = 10.0, .shows = {"get_box4"}}}});
    // On the opened frozen box in the zoom panel: gear 2 comes out.
    frame::use_spot(t, "Get_gear2",
                    {.steps = {{.sound = "itemget",
                                .spends = {{"box4", item::box4}},
                                .hides = {"box4open_b"},
                                .shows = {"gear2", "box2open_b"}}}});
    t.add<Sink_water>();
    t.add<Sink_water_off>();
    t.add<Get_box3open>();
    t.add<Freezer_display>();
    t.add<Valve_turn>();
}

}  // namespace sr::rooms
