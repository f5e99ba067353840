#include "frame/registry.h"

namespace sr::frame {

void register_device(ScriptRegistry& r) {
    (void)r;
}

}  // namespace sr::frame
