/*
 * Records which ad unit the strip is shown for and works out its height in pixels.
 */
#include "platform/sdl/banner.h"

#include <algorithm>
#include <cmath>

namespace sr::sdl {

void HouseBanner::show_top(const std::string& ad_unit_id) {
    if (shown_ && ad_unit_id == unit_) return;  // one strip, however many scenes ask
    shown_ = true;
    unit_ = ad_unit_id;
    ++version_;
    log_.info("banner: house strip shown for ad unit " + (unit_.empty() ? std::string("(none set)") : unit_));
}

int HouseBanner::height_for(int w, int h, float dp) {
    if (w <= 0 || h <= 0) return 0;
    if (dp <= 0) dp = 1;
    // At dp 2, a 1080 x 1920 screen wants 84.4 dp, or 169 pixels, under the 288 its height allows.
    float want_dp = std::clamp(static_cast<float>(w) / dp / 6.4f, 50.0f, 90.0f);
    float px = std::min(want_dp * dp, 0.15f * static_cast<float>(h));
    return static_cast<int>(std::lround(px));
}

}  // namespace sr::sdl
