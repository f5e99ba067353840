#include "frame/flags/flags.h"
#include "frame/registry.h"

namespace sr::frame {

void register_flags(ScriptRegistry& r) {
    r.add<FlagManager>("FlagManager");
}

}  // namespace sr::frame
