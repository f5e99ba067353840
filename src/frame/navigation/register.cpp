/*
 * Adds the navigation script classes to the kind table it is given, nearly all by type alone.
 * Get_item goes in as a named row because it carries a preset value.
 */
#include "frame/navigation/navigation.h"
#include "frame/navigation/show_with.h"
#include "frame/registry.h"

namespace sr::frame {

void register_navigation(KindTable& t) {
    t.add<Move_left>();
    t.add<Move_right>();
    t.add<Move_up>();
    t.add<Move_down>();
    t.row<Get_item>("Get_item", {.presets = {{"remove_script", false}}});
    t.add<Use_item>();
    t.add<Set_active>();
    t.add<Press_through>();
    t.add<Open_url>();
    t.add<Closeitemabout>();
    t.add<Show_with>();
    t.add<Text_with>();
    t.add<Turn_with>();
    t.add<Slide_with>();
    t.add<Glow_with>();
}

}  // namespace sr::frame
