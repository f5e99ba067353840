// Device services on the desktop: the game's screen (the window's drawable
// area below the banner's band), the system language, the browser and quitting.
#pragma once

#include <SDL.h>

#include "platform/services.h"

namespace sr::sdl {

// "ja" in any of the preferred locales is Japanese; anything else English.
Language system_language();
// Only http:// and https:// addresses, without spaces or control characters.
bool acceptable_url(const std::string& url);
// What to hand the browser for `url`: a web address as it is; a page of the
// game's own folder (`walkthrough.html`, or a file:// address of a file in
// it) as a file:// address on the desktop, or as it is written in the web
// page, which opens it beside itself. Empty when refused: another scheme, a
// page outside the folder or not there.
std::string page_address(const std::string& url, const std::string& game_folder, bool web);
// Drawable pixels per window unit of the renderer's window (1 without one).
float pixels_per_dp(SDL_Renderer* renderer);

class HouseBanner;

class SdlDevice : public Device {
public:
    // `banner`: the strip whose band lies above the game's screen, if any.
    SdlDevice(SDL_Renderer* renderer, Log& log, const HouseBanner* banner = nullptr);
    int screen_width() const override;
    int screen_height() const override;
    Language language() const override { return language_; }
    bool open_url(const std::string& url) override;
    std::string address_of(const std::string& url) const override;
    void quit() override;
    bool can_fullscreen() const override;
    bool fullscreen() const override;
    void set_fullscreen(bool on) override;
    bool quit_requested() const { return quit_; }
    // The rows above the game's screen taken by the banner now.
    int band_height() const;

private:
    SDL_Renderer* renderer_;
    Log& log_;
    const HouseBanner* banner_;
    Language language_;
    bool quit_ = false;
};

}  // namespace sr::sdl
