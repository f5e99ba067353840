/*
 * Adds the eight sound and options script types to the given registry, each under a string equal
 * to its class name.
 */
#include "frame/registry.h"
#include "frame/sound/sound.h"

namespace sr::frame {

void register_sound(ScriptRegistry& r) {
    r.add<Soundmanager>("Soundmanager");
    r.add<Bgmmanager>("Bgmmanager");
    r.add<Sound_BGM>("Sound_BGM");
    r.add<Sound_SE>("Sound_SE");
    r.add<Option_bgm>("Option_bgm");
    r.add<Option_se>("Option_se");
    r.add<Open_option>("Open_option");
    r.add<Close_option>("Close_option");
}

}  // namespace sr::frame
