/*
 * Plays one effect and one piece of music at a time through SDL_mixer, with decoded clips cached
 * in chunks_. play() first records the wanted clip; an effect or a cached clip then starts at
 * once, while .ogg music not yet cached goes to decode_aside(), whose thread (or deferred call on
 * a page) starts it only if the channel still wants it. The mutex m_ is not recursive: load() and
 * decode_aside() expect it held, while settle() and log_late_errors() take it themselves and must
 * be called without it.
 */
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_set>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sr::sdl {

namespace {
int mix_channel(Channel ch) { return ch == Channel::Effects ? 0 : 1; }
// Clamps before scaling, so 0.5 gives 64 and 1.7 gives 128; fmax also turns a NaN into 0.
int mix_volume(float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME)); }
// An empty path (no file) counts as not compressed, so the clip goes on to load(), which reports
// it.
bool compressed(const std::string& file) {
    return file.size() > 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".ogg") == 0;
}
}  // namespace

// Shared by decodes_ and the thread's own lambda. The thread must be joined before the last owner
// lets go, since destroying a joinable std::thread ends the program.
struct MixerAudio::Decode {
    std::string clip;
    std::thread thread;
    std::atomic<bool> done{false};
};

MixerAudio::MixerAudio(std::function<std::string(const std::string&)> clip_file, Log& log)
    : clip_file_(std::move(clip_file)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.info(std::string("no audio device (") + SDL_GetError() + "): playing silently");
        return;
    }
    // Set before the device is opened, so the destructor gives the subsystem back even when
    // opening fails.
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
    // Decoding threads use m_, chunks_ and the mixer, so they are joined before any of these goes
    // away.
    settle();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decodes on the calling thread, which waits for it. A failure is cached as null, so the next call
// returns at the lookup and logs nothing more.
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
    log_late_errors();
    std::lock_guard<std::mutex> lock(m_);
    State& s = state(ch);
    // Set ahead of every return, because a thread that finishes decoding compares this name to
    // decide whether to start its music.
    s.clip = clip.name;
    if (!open_) {
        // Silent anyway, but a clip the assets lack is still said, once.
        if (!clip.empty() && chunks_.try_emplace(clip.name, nullptr).second && clip_file_(clip.name).empty())
            log_.error("sound clip \"" + clip.name + "\" has no file (.wav or .ogg)");
        return;
    }
    int c = mix_channel(ch);
    // Both channels play one clip at a time: a new clip (or none) cuts the old.
    Mix_HaltChannel(c);
    if (clip.empty()) return;
    // A clip that failed before is in the cache as null: it skips the thread and ends at the null
    // check below, without a second try.
    if (ch == Channel::Music && !chunks_.count(clip.name)) {
        std::string file = clip_file_(clip.name);
        if (compressed(file) && decode_aside(clip.name, file)) return;
    }
    Mix_Chunk* chunk = load(clip.name);
    if (!chunk) return;
    if (Mix_PlayChannel(c, chunk, s.loop ? -1 : 0) < 0) log_.error("cannot play " + clip.name + ": " + Mix_GetError());
}

// Called with m_ held. The thread decodes, then starts the music if it is
// still what the channel was last told to play.
bool MixerAudio::decode_aside(const std::string& clip, const std::string& file) {
#ifdef __EMSCRIPTEN__
    // A page has no threads: the music decodes on the page's one thread right
    // after the frame that asked for it, so that frame (a scene's first picture)
    // is on screen first. It decodes to seconds of work on a slow phone.
    (void)file;
    // A later request overwrites an earlier one, so a single scheduled call is enough and decodes
    // just the latest clip.
    web_pending_ = clip;
    if (!web_scheduled_) {
        web_scheduled_ = true;
        emscripten_async_call([](void* self) { static_cast<MixerAudio*>(self)->decode_pending(); }, this, 0);
    }
    return true;
#else
    // Done threads are let go; one still decoding this clip will start it.
    for (auto it = decodes_.begin(); it != decodes_.end();) {
        // Joining under m_ cannot deadlock: done is set while the thread holds m_, so seeing it
        // here means the thread has already released the lock.
        if ((*it)->done) {
            (*it)->thread.join();
            it = decodes_.erase(it);
        } else {
            if ((*it)->clip == clip) return true;
            ++it;
        }
    }
    auto d = std::make_shared<Decode>();
    d->clip = clip;
    d->thread = std::thread([this, d, file] {
        // The slow part runs without the lock, so the game can go on playing and stopping sounds.
        // SDL keeps errors per thread, so the text is fetched here.
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        std::string error = chunk ? "" : Mix_GetError();
        std::lock_guard<std::mutex> lock(m_);
        // emplace keeps an entry that got there first; the chunk just decoded is then freed and
        // the cached one used, so no pointer in use is replaced.
        auto [at, fresh] = chunks_.emplace(d->clip, chunk);
        if (!fresh && at->second != chunk) {
            if (chunk) Mix_FreeChunk(chunk);
            chunk = at->second;
        } else if (!chunk) {
            late_errors_.push_back("sound clip " + file + " cannot be read: " + error);
        }
        const State& s = state(Channel::Music);
        // The channel may have been given another clip, or stopped, during the decoding. The chunk
        // then just stays cached for a later play().
        if (chunk && s.clip == d->clip) {
            // A pause made during the decoding did not reach this channel, which was not playing
            // yet, so the pause is applied after the start.
            int c = mix_channel(Channel::Music);
            if (Mix_PlayChannel(c, chunk, s.loop ? -1 : 0) < 0)
                late_errors_.push_back("cannot play " + d->clip + ": " + Mix_GetError());
            else if (paused_)
                Mix_Pause(c);
        }
        d->done = true;
    });
    decodes_.push_back(std::move(d));
    return true;
#endif
}

#ifdef __EMSCRIPTEN__
void MixerAudio::decode_pending() {
    // Cleared first, so a play() after this call can schedule the next one.
    web_scheduled_ = false;
    std::lock_guard<std::mutex> lock(m_);
    std::string clip = std::move(web_pending_);
    web_pending_.clear();
    const State& s = state(Channel::Music);
    if (clip.empty() || s.clip != clip) return;  // another clip, or none, since
    Mix_Chunk* chunk = load(clip);
    if (!chunk) return;
    int c = mix_channel(Channel::Music);
    if (Mix_PlayChannel(c, chunk, s.loop ? -1 : 0) < 0)
        log_.error("cannot play " + clip + ": " + Mix_GetError());
    else if (paused_)
        Mix_Pause(c);
}
#endif

void MixerAudio::settle() {
    std::vector<std::shared_ptr<Decode>> all;
    {
        // Only the list is taken under the lock. Each thread needs m_ to finish, so joining while
        // holding it would deadlock.
        std::lock_guard<std::mutex> lock(m_);
        all.swap(decodes_);
    }
    for (auto& d : all) d->thread.join();
    log_late_errors();
}

void MixerAudio::log_late_errors() {
    std::vector<std::string> errors;
    {
        // Swapping the list out keeps the lock short and leaves the logging to the calling thread,
        // outside m_.
        std::lock_guard<std::mutex> lock(m_);
        errors.swap(late_errors_);
    }
    for (const std::string& e : errors) log_.error(e);
}

void MixerAudio::stop(Channel ch) {
    std::lock_guard<std::mutex> lock(m_);
    // An empty name also keeps music still being decoded from starting when it is ready.
    state(ch).clip.clear();
    if (open_) Mix_HaltChannel(mix_channel(ch));
}

void MixerAudio::set_volume(Channel ch, float volume) {
    // The value is stored as given; only what goes to the mixer is clamped.
    state(ch).volume = volume;
    if (open_) Mix_Volume(mix_channel(ch), mix_volume(volume));
}

// Applies to the clips played from now on.
void MixerAudio::set_loop(Channel ch, bool on) { state(ch).loop = on; }

void MixerAudio::pause_all(bool paused) {
    std::lock_guard<std::mutex> lock(m_);
    // Remembered even with nothing playing, so music that becomes ready during the pause starts
    // paused.
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// SDL_mixer counts a paused channel as playing, so this stays true during pause_all(true).
bool MixerAudio::playing(Channel ch) const { return open_ && Mix_Playing(mix_channel(ch)) != 0; }

// The playing check matters: for an idle channel Mix_GetChunk can still give the last chunk, which
// may have been freed.
Mix_Chunk* MixerAudio::chunk_on(Channel ch) const {
    return open_ && Mix_Playing(mix_channel(ch)) ? Mix_GetChunk(mix_channel(ch)) : nullptr;
}

// A volume of -1 asks for the current value without changing it.
int MixerAudio::mixer_volume(Channel ch) const { return open_ ? Mix_Volume(mix_channel(ch), -1) : 0; }

// Null means either not decoded yet or failed.
Mix_Chunk* MixerAudio::cached(const std::string& clip) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = chunks_.find(clip);
    return it == chunks_.end() ? nullptr : it->second;
}

void MixerAudio::forget_idle(const std::vector<std::string>& keep) {
    log_late_errors();
    // Held throughout, so no decoding thread can start a chunk between the look at the channels
    // and the freeing.
    std::lock_guard<std::mutex> lock(m_);
    if (!open_) return;
    Mix_Chunk* on[] = {chunk_on(Channel::Effects), chunk_on(Channel::Music)};
    std::unordered_set<std::string> kept(keep.begin(), keep.end());
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A failed clip stays, so its error is still logged only once.
        if (it->second && it->second != on[0] && it->second != on[1] && !kept.count(it->first)) {
            Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

// Does at most one decode per call, so the cost can be spread over frames. With a.wav, b.ogg and
// c.wav, the first call loads a, the second c, and the third returns false. A clip that fails also
// returns true, and its null entry makes the next call pass over it.
bool MixerAudio::preload_one(const std::vector<std::string>& clips) {
    std::lock_guard<std::mutex> lock(m_);
    if (!open_) {
        // Nothing to decode without a device; what is missing is still said.
        for (const std::string& clip : clips)
            if (chunks_.try_emplace(clip, nullptr).second && clip_file_(clip).empty())
                log_.error("sound clip \"" + clip + "\" has no file (.wav or .ogg)");
        return false;
    }
    for (const std::string& clip : clips) {
        if (chunks_.count(clip)) continue;
        if (compressed(clip_file_(clip))) continue;  // music: decoded aside when it plays
        load(clip);
        return true;
    }
    return false;
}

}  // namespace sr::sdl
