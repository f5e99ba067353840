#include "frame/dials/dials.h"
#include "frame/registry.h"

namespace sr::frame {

void register_dials(ScriptRegistry& r) {
    r.add<Panel_alp_az>("Panel_alp_az");
    r.add<Panel_alp_za>("Panel_alp_za");
    r.add<Panel_number>("Panel_number");
    r.add<Panel_color>("Panel_color");
}

}  // namespace sr::frame
