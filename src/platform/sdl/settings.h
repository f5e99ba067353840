// assets/settings.yaml: the ad unit, the walkthrough address, the fade colour
// and the banner switch.
#pragma once

#include <string>

#include "platform/services.h"

namespace sr::sdl {

// A missing or bad file logs one error and gives the defaults (a bad value
// keeps its default and names its line).
Settings load_settings(const std::string& path, Log& log);

}  // namespace sr::sdl
