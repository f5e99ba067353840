#include "frame/registry.h"
#include "frame/scenes/flow.h"
#include "frame/scenes/save_status.h"

namespace sr::frame {

void register_scenes(ScriptRegistry& r) {
    r.add<Start_game>("Start_game");
    r.add<RoomSelect>("RoomSelect");
    r.add<Return_title>("Return_title");
    r.add<Start_game1>("Start_game1");
    r.add<Return_title1>("Return_title1");
    r.add<Reset_data>("Reset_data");
    r.add<Quit>("Quit");
    r.add<Unlock>("Unlock");
    r.add<Dont_destroy>("Dont_destroy");
    r.add<Save_status>("Save_status");
}

}  // namespace sr::frame
