/*
 * Answers the game's questions about screen size, language, links and quitting through SDL. The
 * language is read once, when the device is built, while the sizes are asked of the renderer on
 * each call, so they follow a resized window and a banner that appears later.
 */
#include "platform/sdl/device.h"

#include <algorithm>
#include <cctype>

#include "platform/sdl/banner.h"

namespace sr::sdl {

Language system_language() {
    Language lang = Language::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends at an entry whose language is null.
        for (SDL_Locale* l = locales; l->language; ++l)
            if (SDL_strcasecmp(l->language, "ja") == 0) lang = Language::Japanese;
        SDL_free(locales);
    }
    return lang;
}

bool acceptable_url(const std::string& url) {
    auto starts = [&](const char* scheme) { return SDL_strncasecmp(url.c_str(), scheme, SDL_strlen(scheme)) == 0; };
    size_t scheme = starts("http://") ? 7 : starts("https://") ? 8 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // Unsigned, so UTF-8 bytes above 0x7f are not taken for control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

float pixels_per_dp(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window) return 1;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    // A 1600-pixel output in an 800-unit window gives 2.
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / ww : 1.0f;
}

SdlDevice::SdlDevice(SDL_Renderer* renderer, Log& log, const HouseBanner* banner)
    : renderer_(renderer), log_(log), banner_(banner), language_(system_language()) {}

int SdlDevice::band_height() const {
    if (!banner_) return 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return banner_->band_height(w, h, pixels_per_dp(renderer_));
}

int SdlDevice::screen_width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlDevice::screen_height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A 720-row output with a 90-row band leaves 630; an overlay banner takes no rows.
    return std::max(0, h - band_height());
}

bool SdlDevice::open_url(const std::string& url) {
    if (!acceptable_url(url)) {
        log_.error("refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.error("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlDevice::quit() {
    quit_ = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);  // wakes the loop if it is waiting
}

}  // namespace sr::sdl
