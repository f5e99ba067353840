#include "frame/registry.h"

namespace sr::frame {

void register_dials(ScriptRegistry& r) {
    (void)r;
}

}  // namespace sr::frame
