#include "frame/sound/sound.h"

#include "frame/kit.h"

namespace sr::frame {

namespace {
struct SoundState {
    Soundmanager* se = nullptr;
    Bgmmanager* bgm = nullptr;
};

AudioSource* source_of(GameObject* o) { return o ? o->audio() : nullptr; }

const GameObject* root_of(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return r;
}

// The first manager to come alive stays for the run; later ones remove
// themselves, so the running channel keeps its clip, volume and loop.
template <class M>
void claim(M* self, M*& slot, GameObject* source, Channel channel) {
    if (!slot || slot->destroyed()) {
        slot = self;
        if (AudioSource* a = source_of(source)) {
            // Each manager owns its channel whatever the scene wrote, so music
            // is never cut off by an effect.
            a->set_channel(channel);
            a->configure();
        }
    }
    if (slot != self) {
        self->object().destroy();
        return;
    }
    World& w = self->world();
    w.keep_across_loads(self->object());
    // The source must live as long as its manager, or the channel would point
    // at a freed object after the next load.
    if (source && root_of(*source) != root_of(self->object())) {
        if (source->parent())
            w.log().error(self->kind() + ": the audio source '" + source->path() +
                          "' lies in another object's tree, which is now kept across loads with it");
        w.keep_across_loads(*source);
    }
}
}  // namespace

Soundmanager* Soundmanager::instance(World& w) {
    auto* s = w.global<SoundState>().se;
    return s && !s->destroyed() ? s : nullptr;
}

void Soundmanager::awake() { claim(this, world().global<SoundState>().se, efxSource, Channel::Effects); }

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

void Bgmmanager::awake() { claim(this, world().global<SoundState>().bgm, bgmSource, Channel::Music); }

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

void Sound_BGM::start() { play_bgm(world(), BGM); }

void Sound_SE::on_press() { play_se(world(), SE); }

// --- the options panel ---

namespace {
struct Volumes {
    float bgmvol = Option_bgm::kOn;
    float sevol = Option_se::kOn;
};
}  // namespace

float& Option_bgm::bgmvol(World& w) { return w.global<Volumes>().bgmvol; }
float& Option_se::sevol(World& w) { return w.global<Volumes>().sevol; }

// The switches store exactly kOn or 0, so exact comparisons are safe.
void Option_bgm::awake() { set_shown(bgmon, bgmvol(world()) == kOn); }

void Option_bgm::on_press() {
    float& v = bgmvol(world());
    v = v != kOn ? kOn : 0.0f;
    set_shown(bgmon, v == kOn);
    if (auto* m = Bgmmanager::instance(world())) m->VolBGM(v);
}

void Option_se::awake() { set_shown(seon, sevol(world()) == kOn); }

void Option_se::on_press() {
    float& v = sevol(world());
    v = v != kOn ? kOn : 0.0f;
    set_shown(seon, v == kOn);
    if (auto* m = Soundmanager::instance(world())) m->VolSE(v);
}

void Open_option::on_press() { show(canvas5); }
void Close_option::on_press() { hide(canvas5); }

}  // namespace sr::frame
