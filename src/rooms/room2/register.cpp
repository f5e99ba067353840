#include "frame/rows.h"
#include "rooms/registry.h"
#include "rooms/room2/colour_lamp.h"
#include "rooms/room2/dial_locks.h"
#include "rooms/room2/furniture.h"
#include "rooms/room2/items.h"

namespace sr::rooms {

void register_room2(KindTable& t) {
    using namespace room2;
    // Inventory, the memo change and the door. Pick-ups, the driver's use
    // and the view steps are the frame's generic hotspots; the dials are
    // the frame's Panel_number and Panel_color.
    frame::inventory(t, inventory());
    t.add<Get_memo2>();
    // The exit door: with the card in hand the reader turns green, the view
    // steps down to the door swinging open, and the room is done.
    frame::exit_door(t, "Door_open_r2",
                     {.room = 2, .key = item::card, .key_icon = "card",
                      .steps = {{.hides = {"door1", "main"}, .shows = {"door2", "main_dooropen1"}},
                                {.after = 0.3, .sound = "doorkey"},
                                {.after = 0.6, .camera_dy = -1},
                                {.after = 0.5, .sound = "dooropen", .hides = {"main_dooropen1"},
                                 .shows = {"main_dooropen2"}}}});
    // Colour lamp and colour cabinet.
    // The lamp's three switches: one class, one kind each for its channel.
    t.made<Aroma_switch>("Switch_aroma_l", [] { return std::make_unique<Aroma_switch>(Aroma_switch::blue); });
    t.made<Aroma_switch>("Switch_aroma_c", [] { return std::make_unique<Aroma_switch>(Aroma_switch::red); });
    t.made<Aroma_switch>("Switch_aroma_r", [] { return std::make_unique<Aroma_switch>(Aroma_switch::green); });
    // The lamp's battery place: the battery goes in once and the light shows.
    frame::use_spot(t, "Use_battery",
                    {.needs = item::battery,
                     .steps = {{.sound = "batteryset",
                                .spends = {{"battery", item::battery}},
                                .hides = {"aroma_battery2"},
                                .shows = {"aroma_battery3", "aroma_light"}}}});
    frame::lock_ok(t, "Cabinet_color_ok",
                   {.colours = {"cabinet_panel_1", "cabinet_panel_2", "cabinet_panel_3"},
                    .colour_answer = "cmg",
                    .opens = "move_cabinet_open1",
                    .hides = {"color_1", "color_2", "color_3"},
                    .click = "kachi",
                    .pressed = "cabinet_panel2",
                    .released = "cabinet_panel1",
                    .press_time = 0.2,
                    .open_delay = 0});
    // Knob dial and number shelf.
    t.add<Audio_rotate>();
    t.add<Audio_ok>();
    // 8-6-8-9; opening also spends both memos, the clue, picked up or not.
    frame::lock_ok(t, "Shelf2_num_ok",
                   {.wheels = {"number_1", "number_2", "number_3", "number_4"},
                    .answer = "8689",
                    .opens = "move_shelf2_box",
                    .hides = {"num_1", "num_2", "num_3", "num_4"},
                    .spends = {{"memo1", item::memo1}, {"memo2", item::memo2}},
                    .click = "panel",
                    .open_delay = 0});
    // Parts box, key box, stuck shelf.
    t.add<Use_parts>();
    t.add<Move_box_boxopen_r2>();
    t.add<Show_spent>();
    t.add<Move_wshelf_open>();
}

}  // namespace sr::rooms
