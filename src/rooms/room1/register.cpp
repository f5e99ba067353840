#include "rooms/registry.h"
#include "rooms/room1/figure_lock.h"
#include "rooms/room1/furniture.h"
#include "rooms/room1/items.h"
#include "rooms/room1/letter_lock.h"
#include "rooms/room1/number_lock.h"
#include "rooms/room1/picture_puzzle.h"

namespace sr::rooms {

void register_room1(ScriptRegistry& r) {
    using namespace room1;
    // Inventory, pick-ups and the door.
    r.add<Item_pen>("Item_pen");
    r.add<Item_memo1_1>("Item_memo1_1");
    r.add<Item_memo1_2>("Item_memo1_2");
    r.add<Item_memo2_1>("Item_memo2_1");
    r.add<Item_memo2_2>("Item_memo2_2");
    r.add<Item_usb>("Item_usb");
    r.add<Item_gem>("Item_gem");
    r.add<Item_skey>("Item_skey");
    r.add<Item_key>("Item_key");
    r.add<Bgmanager1>("Bgmanager1");
    r.add<Openitemabout1>("Openitemabout1");
    r.add<Get_pen>("Get_pen");
    r.add<Get_memo1_1>("Get_memo1_1");
    r.add<Get_memo2_1>("Get_memo2_1");
    r.add<Get_usb>("Get_usb");
    r.add<Get_gem1>("Get_gem1");
    r.add<Get_gem2>("Get_gem2");
    r.add<Get_skey>("Get_skey");
    r.add<Get_key>("Get_key");
    r.add<Get_memo1_2>("Get_memo1_2");
    r.add<Get_memo2_2>("Get_memo2_2");
    r.add<Door_open>("Door_open");
    // Letter lock of the safe.
    r.add<Alp_l_d>("Alp_l_d");
    r.add<Alp_c_d>("Alp_c_d");
    r.add<Alp_r_d>("Alp_r_d");
    r.add<Alp_l_u>("Alp_l_u");
    r.add<Alp_c_u>("Alp_c_u");
    r.add<Alp_r_u>("Alp_r_u");
    r.add<Alp_ok>("Alp_ok");
    // Figure lock.
    r.add<Figpanel_l>("Figpanel_l");
    r.add<Figpanel_c>("Figpanel_c");
    r.add<Figpanel_r>("Figpanel_r");
    r.add<Figpanel_ok>("Figpanel_ok");
    // Number lock.
    r.add<Numpanel_l>("Numpanel_l");
    r.add<Numpanel_c>("Numpanel_c");
    r.add<Numpanel_r>("Numpanel_r");
    r.add<Numpanel_ok>("Numpanel_ok");
    // Picture puzzle.
    r.add<Pict_d>("Pict_d");
    r.add<Pict_l>("Pict_l");
    r.add<Pict_r>("Pict_r");
    r.add<Pict_u>("Pict_u");
    // Furniture, boxes and item uses.
    r.add<Move_box1open>("Move_box1open");
    r.add<Move_box2open>("Move_box2open");
    r.add<Move_box_box2>("Move_box_box2");
    r.add<Move_kinko_open>("Move_kinko_open");
    r.add<Move_plant1_plant>("Move_plant1_plant");
    r.add<Move_plant2_plant>("Move_plant2_plant");
    r.add<Move_plant3_plant>("Move_plant3_plant");
    r.add<Move_sofa1>("Move_sofa1");
    r.add<Move_sofa2>("Move_sofa2");
    r.add<Move_box_box1>("Move_box_box1");
    r.add<Use_usb>("Use_usb");
    r.add<Folderopen>("Folderopen");
    r.add<Use_gem>("Use_gem");
    r.add<Use_memo2_2>("Use_memo2_2");
}

}  // namespace sr::rooms
