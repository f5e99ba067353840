/*
 * Adds the sound managers, the scripts that play clips and the options panel's scripts to the kind
 * table.
 */
#include "frame/registry.h"
#include "frame/sound/sound.h"

namespace sr::frame {

void register_sound(KindTable& t) {
    t.add<Soundmanager>();
    t.add<Bgmmanager>();
    t.add<Sound_BGM>();
    t.add<Sound_SE>();
    t.add<Option_bgm>();
    t.add<Option_se>();
    t.add<Open_option>();
    t.add<Close_option>();
}

}  // namespace sr::frame
