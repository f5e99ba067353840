// The two audio channels over SDL_mixer: mixer channel 0 plays effects,
// channel 1 music. Clips are decoded once and kept. Compressed music takes
// a tenth of a second to decode: it decodes on a thread of its own (on a
// page, just after the frame) and starts when it is ready, so a scene's
// first frame never waits for it.
#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/services.h"

namespace sr::sdl {

class MixerAudio : public Audio {
public:
    // `clip_file` maps a clip name to its file (empty when there is none).
    MixerAudio(std::function<std::string(const std::string&)> clip_file, Log& log);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(Channel ch, const Clip& clip) override;
    void stop(Channel ch) override;
    void set_volume(Channel ch, float volume) override;
    void set_loop(Channel ch, bool on) override;
    void pause_all(bool paused) override;

    // False on machines without an audio device: everything is silent.
    bool available() const { return open_; }
    // What the channel was last told to play (empty: nothing), and whether
    // the mixer is playing it now.
    const std::string& current(Channel ch) const { return state(ch).clip; }
    bool playing(Channel ch) const;
    // The mixer's own view, for checks: the chunk on the channel and its volume (0-128).
    Mix_Chunk* chunk_on(Channel ch) const;
    int mixer_volume(Channel ch) const;
    Mix_Chunk* cached(const std::string& clip) const;
    // Waits for music being decoded aside (for checks).
    void settle();
    // Frees every decoded clip not on a channel now and not in `keep` (the
    // new scene's): a room's music decodes to megabytes, and a scene that
    // has unloaded plays it no more.
    void forget_idle(const std::vector<std::string>& keep = {});
    // Decodes the first effect of `clips` not yet decoded (music decodes
    // when it plays), so that a first press does not wait for its sound;
    // false when there is none left.
    bool preload_one(const std::vector<std::string>& clips);

private:
    struct State {
        std::string clip;
        float volume = 1;
        bool loop = false;
    };
    State& state(Channel ch) { return states_[static_cast<int>(ch)]; }
    const State& state(Channel ch) const { return states_[static_cast<int>(ch)]; }
    Mix_Chunk* load(const std::string& clip);
    bool decode_aside(const std::string& clip, const std::string& file);
    void log_late_errors();
    struct Decode;

    std::function<std::string(const std::string&)> clip_file_;
    Log& log_;
    bool open_ = false;
    bool subsystem_ = false;
    State states_[2];
    bool paused_ = false;
    // Guards the clips, the channels' states and the mixer calls that start
    // or stop a channel, which a decoding thread makes too.
    mutable std::mutex m_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: failed, logged once
    std::vector<std::shared_ptr<Decode>> decodes_;
    std::vector<std::string> late_errors_;  // from decoding threads, logged by the game's thread
#ifdef __EMSCRIPTEN__
    void decode_pending();
    std::string web_pending_;  // music to decode once the frame that asked for it is drawn
    bool web_scheduled_ = false;
#endif
};

}  // namespace sr::sdl
