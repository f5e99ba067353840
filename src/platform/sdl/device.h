// Device services on the desktop: the window's drawable size, the system
// language, the browser and quitting.
#pragma once

#include <SDL.h>

#include "platform/services.h"

namespace sr::sdl {

// "ja" in any of the preferred locales is Japanese; anything else English.
Language system_language();
// Only http:// and https:// addresses, without spaces or control characters.
bool acceptable_url(const std::string& url);

class SdlDevice : public Device {
public:
    SdlDevice(SDL_Renderer* renderer, Log& log);
    int screen_width() const override;
    int screen_height() const override;
    Language language() const override { return language_; }
    bool open_url(const std::string& url) override;
    void quit() override;
    bool quit_requested() const { return quit_; }

private:
    SDL_Renderer* renderer_;
    Log& log_;
    Language language_;
    bool quit_ = false;
};

}  // namespace sr::sdl
