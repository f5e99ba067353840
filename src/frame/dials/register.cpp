/*
 * Enters the dial kinds in the table, two of them as rows with preset step values.
 */
#include "frame/dials/dials.h"
#include "frame/registry.h"

namespace sr::frame {

void register_dials(KindTable& t) {
    t.row<Panel_alp_az>("Panel_alp_az", {.presets = {{"step", 1}, {"start", 0}}});
    t.row<Panel_alp_za>("Panel_alp_za", {.presets = {{"step", -1}}});
    t.add<Panel_number>();
    t.add<Panel_color>();
}

}  // namespace sr::frame
