#include "frame/registry.h"

namespace sr::frame {

void register_scenes(ScriptRegistry& r) {
    (void)r;
}

}  // namespace sr::frame
