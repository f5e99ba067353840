#include "frame/sound/sound.h"

namespace sr::frame {

namespace {
struct SoundState {
    Soundmanager* se = nullptr;
    Bgmmanager* bgm = nullptr;
};

AudioSource* source_of(GameObject* o) { return o ? o->audio() : nullptr; }

// The first manager to come alive stays for the run; later ones remove
// themselves, so the running channel keeps its clip, volume and loop.
template <class M>
void claim(M* self, M*& slot, GameObject* source) {
    if (!slot || slot->destroyed()) {
        slot = self;
        if (AudioSource* a = source_of(source)) a->configure();
    }
    if (slot != self) {
        self->object().destroy();
        return;
    }
    self->world().keep_across_loads(self->object());
}
}  // namespace

Soundmanager* Soundmanager::instance(World& w) {
    auto* s = w.global<SoundState>().se;
    return s && !s->destroyed() ? s : nullptr;
}

void Soundmanager::awake() { claim(this, world().global<SoundState>().se, efxSource); }

void Soundmanager::PlaySE(const Clip& clip) {
    if (AudioSource* a = source_of(efxSource)) {
        a->set_clip(clip);
        a->play();
    }
}
void Soundmanager::VolSE(float volu) {
    if (AudioSource* a = source_of(efxSource)) a->set_volume(volu);
}
void Soundmanager::LoopSE(bool loop) {
    if (AudioSource* a = source_of(efxSource)) a->set_loop(loop);
}

Bgmmanager* Bgmmanager::instance(World& w) {
    auto* s = w.global<SoundState>().bgm;
    return s && !s->destroyed() ? s : nullptr;
}

void Bgmmanager::awake() { claim(this, world().global<SoundState>().bgm, bgmSource); }

void Bgmmanager::PlayBGM(const Clip& clip) {
    if (AudioSource* a = source_of(bgmSource)) {
        a->set_clip(clip);
        a->play();
    }
}
void Bgmmanager::VolBGM(float volu) {
    if (AudioSource* a = source_of(bgmSource)) a->set_volume(volu);
}

void play_se(World& w, const Clip& clip) {
    if (auto* m = Soundmanager::instance(w)) m->PlaySE(clip);
}
void play_bgm(World& w, const Clip& clip) {
    if (auto* m = Bgmmanager::instance(w)) m->PlayBGM(clip);
}

}  // namespace sr::frame
