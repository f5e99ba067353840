/*
 * Ties each device script class to the name string it is registered under.
 */
#include "frame/device/device.h"
#include "frame/registry.h"

namespace sr::frame {

void register_device(ScriptRegistry& r) {
    r.add<Camera_android>("Camera_android");
    r.add<Language>("Language");
    r.add<Language2>("Language2");
    r.add<Admob>("Admob");
}

}  // namespace sr::frame
