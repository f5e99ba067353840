// What every room's scripts use, included once by each room's common.h: the
// frame's flags, inventory, sounds, view steps and small steps. Every pointer comes from
// the scene and may be null in a half-wired scene: the steps then do nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/flags/flags.h"
#include "frame/flags/inventory.h"
#include "frame/kit.h"
#include "frame/navigation/navigation.h"
#include "frame/navigation/zoom.h"
#include "frame/sound/sound.h"
#include "platform/script.h"
#include "platform/world.h"

namespace sr::rooms {

using frame::destroy;
using frame::flags;
using frame::hide;
using frame::in_hand;
using frame::play_se;
using frame::show;
using frame::shown;
using frame::spend;

}  // namespace sr::rooms
