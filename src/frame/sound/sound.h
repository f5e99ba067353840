// The two sound channels, each owned by a single manager that outlives scenes.
#pragma once

#include "platform/script.h"
#include "platform/world.h"

namespace sr::frame {

class Soundmanager : public Script {
public:
    GameObject* efxSource = nullptr;  // carries the effects channel's AudioSource
    SR_FIELDS(efxSource)

    // The registered instance, or null before one came alive.
    static Soundmanager* instance(World& w);

    void awake() override;
    void PlaySE(const Clip& clip);
    void VolSE(float volu);
    void LoopSE(bool loop);
};

class Bgmmanager : public Script {
public:
    GameObject* bgmSource = nullptr;  // carries the music channel's AudioSource
    SR_FIELDS(bgmSource)

    static Bgmmanager* instance(World& w);

    void awake() override;
    void PlayBGM(const Clip& clip);
    void VolBGM(float volu);
};

// What scripts call: nothing happens while no manager exists.
void play_se(World& w, const Clip& clip);
void play_bgm(World& w, const Clip& clip);

// Starts the scene's music when the scene starts.
class Sound_BGM : public Script {
public:
    Clip BGM;
    SR_FIELDS(BGM)
    void start() override;
};

// An effect played when its object is pressed.
class Sound_SE : public Script {
public:
    Clip SE;
    SR_FIELDS(SE)
    void on_press() override;
};

// The music switch of the options panel. Its volume is program-wide: it
// keeps across loads and starts at "on" with every run.
class Option_bgm : public Script {
public:
    static constexpr float kOn = 0.7f;
    GameObject* bgmon = nullptr;  // the switch's on-marker
    SR_FIELDS(bgmon)

    static float& bgmvol(World& w);

    void awake() override;
    void on_press() override;
};

// The effects switch of the options panel.
class Option_se : public Script {
public:
    static constexpr float kOn = 1.0f;
    GameObject* seon = nullptr;
    SR_FIELDS(seon)

    static float& sevol(World& w);

    void awake() override;
    void on_press() override;
};

class Open_option : public Script {
public:
    GameObject* canvas5 = nullptr;  // the options panel
    SR_FIELDS(canvas5)
    void on_press() override;
};

class Close_option : public Script {
public:
    GameObject* canvas5 = nullptr;
    SR_FIELDS(canvas5)
    void on_press() override;
};

}  // namespace sr::frame
