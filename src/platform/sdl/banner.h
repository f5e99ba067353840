// The desktop stand-in for the top banner advert: an honest house strip for
// the game itself, at the height a phone's adaptive banner would take, with
// its words in the player's language. On the desktop it takes a band of its
// own above the game's screen, so it covers no picture; a phone's banner
// view lies over the top of the screen instead (the overlay placement).
// Either way it takes the presses that land on it.
#pragma once

#include <string>

#include "platform/services.h"

namespace sr::sdl {

enum class BannerPlacement { Band, Overlay };

class HouseBanner : public Banner {
public:
    explicit HouseBanner(Log& log, Language language = Language::English,
                         BannerPlacement placement = BannerPlacement::Overlay)
        : log_(log), language_(language), placement_(placement) {}
    void show_top(const std::string& ad_unit_id) override;

    bool shown() const { return shown_; }
    const std::string& ad_unit_id() const { return unit_; }
    BannerPlacement placement() const { return placement_; }
    // Bumped when the banner appears, so the player redraws.
    int version() const { return version_; }
    // Strip height in pixels for a screen of w x h, `dp` pixels per
    // density-independent pixel: the anchored adaptive size (width / 6.4,
    // 50 to 90 dp), never over 15 % of the screen height.
    static int height_for(int w, int h, float dp);
    // The strip's height on an output of w x h now: 0 while not shown.
    int strip_height(int w, int h, float dp) const { return shown_ ? height_for(w, h, dp) : 0; }
    // The rows it takes from the top of the output before the game's screen
    // begins: the whole strip as a band, none as an overlay.
    int band_height(int w, int h, float dp) const {
        return placement_ == BannerPlacement::Band ? strip_height(w, h, dp) : 0;
    }
    // The house advert's words.
    const char* headline() const { return "sixrooms"; }
    const char* tagline() const {
        return language_ == Language::Japanese ? "六つの部屋から脱出しよう" : "six rooms to escape";
    }
    const char* ad_label() const { return language_ == Language::Japanese ? "広告" : "Ad"; }

private:
    Log& log_;
    Language language_;
    BannerPlacement placement_;
    bool shown_ = false;
    std::string unit_;
    int version_ = 0;
};

}  // namespace sr::sdl
