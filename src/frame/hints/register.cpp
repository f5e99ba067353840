/*
 * Enters the hint button, its closer and the address note in the table.
 */
#include "frame/hints/hints.h"
#include "frame/hints/url_note.h"
#include "frame/registry.h"

namespace sr::frame {

void register_hints(KindTable& t) {
    t.add<Hint_button>();
    t.add<Hint_close>();
    t.add<Url_note>();
}

}  // namespace sr::frame
