// The desktop stand-in for the top banner advert: an honest house strip for
// the game itself, at the height a phone's adaptive banner would take, with
// its words in the player's language. On the desktop it takes a band of its
// own above the game's screen, so it covers no picture; on a screen wider
// than 16:9 that band would only shrink the picture, so the strip stands in
// the bar left of it instead and the picture keeps the full height. A
// phone's banner view lies over the top of the screen (the overlay
// placement). Either way it takes the presses that land on it.
#pragma once

#include <algorithm>
#include <string>

#include "platform/services.h"

namespace sr::sdl {

enum class BannerPlacement { Band, Overlay };

// Where the strip lies on the output, in pixels.
struct StripRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(float px, float py) const {
        return !empty() && px >= static_cast<float>(x) && py >= static_cast<float>(y) &&
               px < static_cast<float>(x + w) && py < static_cast<float>(y + h);
    }
};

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
    // Beside the picture rather than above it: on an output wider than 16:9,
    // in the bar left of the full-height picture.
    static bool wider_than_16_9(int w, int h) {
        return w > 0 && h > 0 && static_cast<long long>(w) * 9 > static_cast<long long>(h) * 16;
    }
    bool beside(int w, int h) const {
        return shown_ && placement_ == BannerPlacement::Band && wider_than_16_9(w, h);
    }
    // The strip's height on an output of w x h now: 0 while not shown, the
    // output's height in a side bar.
    int strip_height(int w, int h, float dp) const { return strip(w, h, dp).h; }
    // The strip on an output of w x h now (empty while not shown).
    StripRect strip(int w, int h, float dp) const {
        if (!shown_) return {};
        if (beside(w, h)) {
            // A card at the top of the left bar, its words stacked; the rest
            // of the bar stays black like the other.
            int bar = static_cast<int>((w - static_cast<long long>(h) * 16 / 9) / 2);
            return {0, 0, bar, std::min(h * 2 / 5, bar * 5 / 4)};
        }
        return {0, 0, w, height_for(w, h, dp)};
    }
    // The rows it takes from the top of the output before the game's screen
    // begins: the whole strip as a top band, none beside the picture or as
    // an overlay.
    int band_height(int w, int h, float dp) const {
        return placement_ == BannerPlacement::Band && !beside(w, h) ? strip_height(w, h, dp) : 0;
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
