// Fitting the game to the device: the 16:9 viewport, captions in the
// system language, the top banner.
#pragma once

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

// The centred 16:9 viewport for a screen of w x h pixels (normalised,
// origin bottom-left): bars left and right on wide screens, top and bottom
// on narrow ones.
Rect fit_16_9(int w, int h);

// On the main camera: fits its viewport once, when it comes alive, and
// then removes itself.
class Camera_android : public Script {
public:
    void awake() override;
};

// The title's captions and button labels in the system language.
class Language : public Script {
public:
    GameObject* text1jp = nullptr;
    GameObject* text1en = nullptr;
    GameObject* text2jp = nullptr;
    GameObject* text2en = nullptr;
    GameObject* text3jp = nullptr;
    GameObject* text3en = nullptr;
    GameObject* start_text_en = nullptr;
    GameObject* howto_text_en = nullptr;
    GameObject* option_text_en = nullptr;
    GameObject* walkthrough_text_en = nullptr;
    GameObject* start_text_jp = nullptr;
    GameObject* howto_text_jp = nullptr;
    GameObject* option_text_jp = nullptr;
    GameObject* walkthrough_text_jp = nullptr;
    SR_FIELDS(text1jp, text1en, text2jp, text2en, text3jp, text3en, start_text_en, howto_text_en, option_text_en,
              walkthrough_text_en, start_text_jp, howto_text_jp, option_text_jp, walkthrough_text_jp)
    void start() override;
};

// Two captions of any other scene in the system language.
class Language2 : public Script {
public:
    GameObject* english1 = nullptr;
    GameObject* japanese1 = nullptr;
    GameObject* english2 = nullptr;
    GameObject* japanese2 = nullptr;
    SR_FIELDS(english1, japanese1, english2, japanese2)
    void start() override;
};

// The options panel's fullscreen switch, where the game can take the whole
// screen itself (the page); hidden elsewhere. `leave` is its look while the
// screen is whole; the state is read each frame the panel shows, since the
// browser gives the screen back by itself too.
class Option_fullscreen : public Script {
public:
    GameObject* leave = nullptr;
    SR_FIELDS(leave)
    void awake() override;
    void update() override;
    void on_press() override;
};

// Asks for the top banner once, when its object comes alive.
class Admob : public Script {
public:
    void awake() override;
};

}  // namespace sr::frame
