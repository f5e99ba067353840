/*
 * Registers the flag scripts by name; FlagManager::instance asks the registry for "FlagManager"
 * before it falls back to a plain one.
 */
#include "frame/flags/flags.h"
#include "frame/flags/handover.h"
#include "frame/flags/items.h"
#include "frame/registry.h"

namespace sr::frame {

void register_flags(ScriptRegistry& r) {
    r.add<FlagManager>("FlagManager");
    r.add<Item>("Item");
    r.add<Item_change>("Item_change");
    r.add<Move_item>("Move_item");
}

}  // namespace sr::frame
