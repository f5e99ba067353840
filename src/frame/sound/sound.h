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

}  // namespace sr::frame
