#include "frame/registry.h"
#include "frame/sound/sound.h"

namespace sr::frame {

void register_sound(ScriptRegistry& r) {
    r.add<Soundmanager>("Soundmanager");
    r.add<Bgmmanager>("Bgmmanager");
}

}  // namespace sr::frame
