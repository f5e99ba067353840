#include "frame/registry.h"

namespace sr::frame {

void register_navigation(ScriptRegistry& r) {
    (void)r;
}

}  // namespace sr::frame
