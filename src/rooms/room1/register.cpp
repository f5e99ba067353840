#include "frame/rows.h"
#include "rooms/registry.h"
#include "rooms/room1/furniture.h"
#include "rooms/room1/items.h"
#include "rooms/room1/picture_puzzle.h"

namespace sr::rooms {

void register_room1(KindTable& t) {
    using namespace room1;
    using frame::Then;
    // Inventory: the item slots, the backdrop tinter, the zoom button.
    frame::inventory(t, inventory());
    // Pick-ups: the view with the item, the view without it, the icon.
    frame::pick_up(t, "Get_pen", "pen1", "pen2", "pen", Then::remove_script);
    frame::pick_up(t, "Get_memo1_1", "table_box2open1", "table_box2open2", "memo1_1", Then::remove_script);
    frame::pick_up(t, "Get_memo2_1", "sofa2", "sofa2_paperless", "memo2_1", Then::remove_script);
    frame::pick_up(t, "Get_usb", "shelf1_box2open1", "shelf1_box2open2", "usb", Then::destroy_hotspot);
    frame::pick_up(t, "Get_gem1", "shelf1_plant2", "shelf1_plant2_gemless", "gem1", Then::remove_script);
    frame::pick_up(t, "Get_gem2", "table_box1open1", "table_box1open2", "gem2", Then::remove_script);
    frame::pick_up(t, "Get_skey", "shelf1_box1open1", "shelf1_box1open2", "skey", Then::destroy_hotspot);
    frame::pick_up(t, "Get_key", "kinko_open1", "kinko_open2", "key", Then::remove_script);
    // The memo turns and the exit door.
    t.add<Get_memo1_2>();
    t.add<Get_memo2_2>();
    // The exit door: rattles without the key; with it, opens and leaves.
    frame::exit_door(t, "Door_open",
                     {.room = 1, .key = item::key, .key_icon = "key", .rattle = "doorclose",
                      .steps = {{.sound = "doorkey"},
                                {.after = 0.6, .sound = "dooropen", .hides = {"main2"}, .shows = {"main2_open1"}},
                                {.after = 0.7, .hides = {"main2_open1"}, .shows = {"main2_open2"}}}});
    // Letter lock of the safe: each down button owns its letter (back from
    // A to Z, reset to A when it comes alive); the up buttons turn it on.
    frame::letter_wheel(t, "Alp_l_d", "alp_l", "alp_l_text", "pi", -1, 'A');
    frame::letter_wheel(t, "Alp_c_d", "alp_c", "alp_c_text", "pi", -1, 'A');
    frame::letter_wheel(t, "Alp_r_d", "alp_r", "alp_r_text", "pi", -1, 'A');
    frame::letter_turn(t, "Alp_l_u", "Alp_l", "alp_l_text", "pi", +1);
    frame::letter_turn(t, "Alp_c_u", "Alp_c", "alp_c_text", "pi", +1);
    frame::letter_turn(t, "Alp_r_u", "Alp_r", "alp_r_text", "pi", +1);
    // O-W-L opens; the second memo was the clue: spent in both its states.
    frame::lock_ok(t, "Alp_ok",
                   {.wheels = {"Alp_l", "Alp_c", "Alp_r"},
                    .answer = "OWL",
                    .opens = "move_kinko_open",
                    .buttons = {"alp_l_u", "alp_c_u", "alp_r_u", "alp_l_d", "alp_c_d", "alp_r_d"},
                    .spends = {{"memo2_1", item::memo2_1}, {"memo2_2", item::memo2_2}}});
    // Figure lock: circle, star, triangle, square, pentagon; square, circle, triangle opens.
    frame::figure_wheel(t, "Figpanel_l", {"maru_l", "hosi_l", "sankaku_l", "sikaku_l", "gokaku_l"}, "kachi");
    frame::figure_wheel(t, "Figpanel_c", {"maru_c", "hosi_c", "sankaku_c", "sikaku_c", "gokaku_c"}, "kachi");
    frame::figure_wheel(t, "Figpanel_r", {"maru_r", "hosi_r", "sankaku_r", "sikaku_r", "gokaku_r"}, "kachi");
    frame::lock_ok(t, "Figpanel_ok",
                   {.needs = {"sikaku_l", "maru_c", "sankaku_r"},
                    .opens = "move_box2open",
                    .buttons = {"figpanel_l", "figpanel_c", "figpanel_r"},
                    .click = "kachi",
                    .black = true});
    // Number lock: 6-2-3.
    frame::digit_wheel(t, "Numpanel_l", "number_l", "num_l", "pi");
    frame::digit_wheel(t, "Numpanel_c", "number_c", "num_c", "pi");
    frame::digit_wheel(t, "Numpanel_r", "number_r", "num_r", "pi");
    frame::lock_ok(t, "Numpanel_ok",
                   {.wheels = {"Number_l", "Number_c", "Number_r"},
                    .answer = "623",
                    .opens = "move_box1open",
                    .buttons = {"numpanel_l", "numpanel_c", "numpanel_r"}});
    // Picture puzzle.
    register_picture_puzzle(t);
    // Camera jumps to the close-ups, in view steps, each with its sound field.
    frame::camera_jump(t, "Move_box1open", 0, 1, "box1open");
    frame::camera_jump(t, "Move_box2open", 0, -1, "box2open");
    frame::camera_jump(t, "Move_box_box2", 1, 0, "box2open");
    frame::camera_jump(t, "Move_kinko_open", 0, -1, "kinko");
    frame::camera_jump(t, "Move_plant1_plant", 0, 1, "plant");
    frame::camera_jump(t, "Move_plant2_plant", 0, 2, "plant");
    frame::camera_jump(t, "Move_plant3_plant", 0, 3, "plant");
    frame::camera_jump(t, "Move_sofa1", 0, 1, "sofa");
    frame::camera_jump(t, "Move_sofa2", 0, -1, "sofa");
    // Furniture and item uses.
    t.add<Move_box_box1>();
    // The laptop takes the stick; half a second later its folder shows, and
    // a press on it opens the folder.
    frame::use_spot(t, "Use_usb",
                    {.needs = item::usb,
                     .steps = {{.spends = {{"usb", item::usb}},
                                .hides = {"table", "table_pc"},
                                .shows = {"table2", "table_pc_usb"}},
                               {.after = 0.5,
                                .sound = "usbin",
                                .hides = {"table_pc_usb"},
                                .shows = {"table_pc2_usb", "folderopen"}}}});
    frame::use_spot(t, "Folderopen",
                    {.steps = {{.hides = {"table2", "table_pc2_usb"}, .shows = {"table3", "table_pc3_usb"}}}});
    t.add<Use_gem>();
    // The turned memo held up to the owl: the view above shows its eyes' letters.
    frame::use_spot(t, "Use_memo2_2", {.needs = item::memo2_2, .steps = {{.camera_dy = 1}}, .stays = true});
}

}  // namespace sr::rooms
