/*
 * Adds this folder's five scripts to the kind table that the caller passes in.
 */
#include "frame/device/device.h"
#include "frame/registry.h"

namespace sr::frame {

void register_device(KindTable& t) {
    t.add<Camera_android>();
    t.add<Language>();
    t.add<Language2>();
    t.add<Admob>();
    t.add<Option_fullscreen>();
}

}  // namespace sr::frame
