#include "frame/navigation/navigation.h"
#include "frame/navigation/show_with.h"
#include "frame/registry.h"

namespace sr::frame {

void register_navigation(ScriptRegistry& r) {
    r.add<Move_left>("Move_left");
    r.add<Move_right>("Move_right");
    r.add<Move_up>("Move_up");
    r.add<Move_down>("Move_down");
    r.shared().row<Get_item>("Get_item", {.presets = {{"remove_script", false}}});
    r.add<Use_item>("Use_item");
    r.add<Set_active>("Set_active");
    r.add<Open_url>("Open_url");
    r.add<Closeitemabout>("Closeitemabout");
    r.add<Show_with>("Show_with");
    r.add<Text_with>("Text_with");
    r.add<Turn_with>("Turn_with");
}

}  // namespace sr::frame
