#include "platform/sdl/audio.h"

#include <SDL.h>

#include <cmath>

namespace sr::sdl {

namespace {
int mix_channel(Channel ch) { return ch == Channel::Effects ? 0 : 1; }
int mix_volume(float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio(std::function<std::string(const std::string&)> clip_file, Log& log)
    : clip_file_(std::move(clip_file)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.info(std::string("no audio device (") + SDL_GetError() + "): playing silently");
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.info(std::string("no audio device (") + Mix_GetError() + "): playing silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    open_ = true;
    Mix_AllocateChannels(2);
    Mix_ReserveChannels(2);
    for (Channel ch : {Channel::Effects, Channel::Music}) Mix_Volume(mix_channel(ch), MIX_MAX_VOLUME);
}

MixerAudio::~MixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::load(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string file = clip_file_(clip);
    if (file.empty()) {
        log_.error("sound clip \"" + clip + "\" has no file (.wav or .ogg)");
    } else if (!(chunk = Mix_LoadWAV(file.c_str()))) {
        log_.error("sound clip " + file + " cannot be read: " + Mix_GetError());
    }
    chunks_[clip] = chunk;
    return chunk;
}

void MixerAudio::play(Channel ch, const Clip& clip) {
    State& s = state(ch);
    s.clip = clip.name;
    if (!open_) return;
    int c = mix_channel(ch);
    // Both channels play one clip at a time: a new clip (or none) cuts the old.
    Mix_HaltChannel(c);
    if (clip.empty()) return;
    Mix_Chunk* chunk = load(clip.name);
    if (!chunk) return;
    if (Mix_PlayChannel(c, chunk, s.loop ? -1 : 0) < 0) log_.error("cannot play " + clip.name + ": " + Mix_GetError());
}

void MixerAudio::stop(Channel ch) {
    state(ch).clip.clear();
    if (open_) Mix_HaltChannel(mix_channel(ch));
}

void MixerAudio::set_volume(Channel ch, float volume) {
    state(ch).volume = volume;
    if (open_) Mix_Volume(mix_channel(ch), mix_volume(volume));
}

// Applies to the clips played from now on.
void MixerAudio::set_loop(Channel ch, bool on) { state(ch).loop = on; }

void MixerAudio::pause_all(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool MixerAudio::playing(Channel ch) const { return open_ && Mix_Playing(mix_channel(ch)) != 0; }

Mix_Chunk* MixerAudio::chunk_on(Channel ch) const {
    return open_ && Mix_Playing(mix_channel(ch)) ? Mix_GetChunk(mix_channel(ch)) : nullptr;
}

int MixerAudio::mixer_volume(Channel ch) const { return open_ ? Mix_Volume(mix_channel(ch), -1) : 0; }

Mix_Chunk* MixerAudio::cached(const std::string& clip) const {
    auto it = chunks_.find(clip);
    return it == chunks_.end() ? nullptr : it->second;
}

namespace {
constexpr Uint32 kKeptClipBytes = 1u << 20;
}  // namespace

void MixerAudio::forget_idle() {
    if (!open_) return;
    Mix_Chunk* on[] = {chunk_on(Channel::Effects), chunk_on(Channel::Music)};
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A failed clip stays, so its error is still logged only once. Short
        // effects stay too (all of them weigh less than one piece of music):
        // a first press in the next scene must not wait for a clip to decode.
        bool music_sized = it->second && it->second->alen > kKeptClipBytes;
        if (music_sized && it->second != on[0] && it->second != on[1]) {
            Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sr::sdl
