// The desktop stand-in for the top banner advert: an honest house strip for
// the game itself, at the height a phone's adaptive banner would take. It
// lies over the top of the screen, as the phone's banner view does, and
// takes the presses that land on it.
#pragma once

#include <string>

#include "platform/services.h"

namespace sr::sdl {

class HouseBanner : public Banner {
public:
    explicit HouseBanner(Log& log) : log_(log) {}
    void show_top(const std::string& ad_unit_id) override;

    bool shown() const { return shown_; }
    const std::string& ad_unit_id() const { return unit_; }
    // Bumped when the banner appears, so the player redraws.
    int version() const { return version_; }
    // Strip height in pixels for a screen of w x h, `dp` pixels per
    // density-independent pixel: the anchored adaptive size (width / 6.4,
    // 50 to 90 dp), never over 15 % of the screen height.
    static int height_for(int w, int h, float dp);
    // The house advert's words.
    static constexpr const char* kHeadline = "sixrooms";
    static constexpr const char* kTagline = "six rooms to escape";

private:
    Log& log_;
    bool shown_ = false;
    std::string unit_;
    int version_ = 0;
};

}  // namespace sr::sdl
