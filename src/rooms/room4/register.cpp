#include "rooms/registry.h"
#include "rooms/room4/button_lock.h"
#include "rooms/room4/cabinet_locks.h"
#include "rooms/room4/items.h"
#include "rooms/room4/water.h"

namespace sr::rooms {

void register_room4(ScriptRegistry& r) {
    using namespace room4;
    // Inventory and the door.
    r.add<BgManager4>("BgManager4");
    r.add<Open_itemabout4>("Open_itemabout4");
    r.add<Use_gear>("Use_gear");
    r.add<Door_open_r4>("Door_open_r4");
    // Kitchen cabinet locks.
    r.add<Cabinet1_color_ok>("Cabinet1_color_ok");
    r.add<Cabinet2_num_ok>("Cabinet2_num_ok");
    r.add<Cabinet3_alp_ok>("Cabinet3_alp_ok");
    r.add<Cabinet4_button>("Cabinet4_button");
    r.add<Cabinet4_button_ok>("Cabinet4_button_ok");
    // Ten-button lock and dining cabinet.
    r.add<Lock_button>("Lock_button");
    r.add<Close_cabinet>("Close_cabinet");
    // Valve, water and the box.
    r.add<Use_driver>("Use_driver");
    r.add<Use_valve>("Use_valve");
    r.add<Sink_water>("Sink_water");
    r.add<Sink_water_off>("Sink_water_off");
    r.add<Get_box3open>("Get_box3open");
    r.add<Use_box3>("Use_box3");
    r.add<Get_gear2>("Get_gear2");
    r.add<Freezer_display>("Freezer_display");
    r.add<Valve_turn>("Valve_turn");
}

}  // namespace sr::rooms
