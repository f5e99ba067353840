#include "rooms/registry.h"
#include "rooms/room2/colour_lamp.h"
#include "rooms/room2/dial_locks.h"
#include "rooms/room2/furniture.h"
#include "rooms/room2/items.h"

namespace sr::rooms {

void register_room2(ScriptRegistry& r) {
    using namespace room2;
    // Inventory, the memo change and the door.
    r.add<Item_battery>("Item_battery");
    r.add<Item_parts_b>("Item_parts_b");
    r.add<Item_parts_w>("Item_parts_w");
    r.add<Item_skey2>("Item_skey2");
    r.add<Item_driver>("Item_driver");
    r.add<Item_memo1>("Item_memo1");
    r.add<Item_memo2>("Item_memo2");
    r.add<Item_card>("Item_card");
    r.add<BgManager2>("BgManager2");
    r.add<OpenAbout2>("OpenAbout2");
    r.add<Get_memo2>("Get_memo2");
    r.add<Door_open_r2>("Door_open_r2");
    // Colour lamp and colour cabinet.
    r.add<Switch_aroma_l>("Switch_aroma_l");
    r.add<Switch_aroma_c>("Switch_aroma_c");
    r.add<Switch_aroma_r>("Switch_aroma_r");
    r.add<Use_battery>("Use_battery");
    r.add<Cabinet_color_ok>("Cabinet_color_ok");
    // Knob dial and number shelf.
    r.add<Audio_rotate>("Audio_rotate");
    r.add<Audio_ok>("Audio_ok");
    r.add<Shelf2_num_ok>("Shelf2_num_ok");
    // Parts box, key box, stuck shelf.
    r.add<Use_parts>("Use_parts");
    r.add<Move_box_boxopen_r2>("Move_box_boxopen_r2");
    r.add<Move_wshelf_open>("Move_wshelf_open");
}

}  // namespace sr::rooms
