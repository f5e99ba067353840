/*
 * Builds the table that ties each Room 5 icon to its item index, backdrop and zoom picture;
 * register_room5 passes it to frame::inventory.
 */
#include "rooms/room5/items.h"

#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/scenes/rooms.h"

namespace sr::rooms::room5 {

// The indices are the constants that the item uses and the exit door also test. The knob's
// pictures are spelled nob_bg and nob_b, unlike its icon.
frame::Inventory inventory() {
    // The umbrella's second picture, reached from its first on the panel,
    // starts hidden each time.
    return {.items = {{"pliers", item::pliers, "pliers_bg", "pliers_b"},
                      {"umbrella", item::umbrella, "umbrella_bg", "umbrella1_b"},
                      {"skey", item::skey, "skey_bg", "skey_b"},
                      {"light", item::light, "light_bg", "light_b"},
                      {"brush", item::brush, "brush_bg", "brush_b"},
                      {"knob", item::knob, "nob_bg", "nob_b"},
                      {"key", item::key, "key_bg", "key_b"}},
            .slot_kinds = false,
            .tinter = "BgManager5",
            .zoom_button = "Open_itemabout5",
            .second_looks = {"umbrella2_b"}};
}

}  // namespace sr::rooms::room5
