#include "frame/flags/flags.h"
#include "frame/flags/items.h"
#include "frame/registry.h"

namespace sr::frame {

void register_flags(ScriptRegistry& r) {
    r.add<FlagManager>("FlagManager");
    r.add<Item>("Item");
}

}  // namespace sr::frame
