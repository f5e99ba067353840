/*
 * Adds the room select's two script kinds to the kind table.
 */
#include "frame/registry.h"
#include "frame/select/cleared.h"

namespace sr::frame {

void register_select(KindTable& t) {
    t.add<Cleared_marks>();
    t.add<Ending_close>();
}

}  // namespace sr::frame
