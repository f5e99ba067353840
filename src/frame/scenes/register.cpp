/*
 * Adds the scene-flow scripts and the save notice to the kind table, each by its type alone,
 * without presets.
 */
#include "frame/registry.h"
#include "frame/scenes/flow.h"
#include "frame/scenes/save_status.h"

namespace sr::frame {

void register_scenes(KindTable& t) {
    t.add<Start_game>();
    t.add<RoomSelect>();
    t.add<Return_title>();
    t.add<Start_game1>();
    t.add<Return_title1>();
    t.add<Reset_data>();
    t.add<Quit>();
    t.add<Unlock>();
    t.add<Dont_destroy>();
    t.add<Save_status>();
}

}  // namespace sr::frame
