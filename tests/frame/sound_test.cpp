// The two sound channels, their managers and the options switches.
#include <gtest/gtest.h>

#include <utility>

#include "frame/sound/sound.h"
#include "support/test_world.h"

namespace sr::frame {
namespace {

using test::TestWorld;
using State = headless::RecordingAudio::State;

// A world on the frame_a fixtures plus shorthands for what the two channels hold. The world lives
// as long as the struct, so a second load() is a scene change and a second Sounds is a new run.
struct Sounds {
    TestWorld tw{test::fixtures() + "/frame_a"};
    explicit Sounds(const char* scene = "SoundA") { load(scene); }
    // Kept apart from the constructor because ASSERT_ macros return from the enclosing function
    // and cannot be used in a constructor. A failed load therefore ends only this function, and
    // the test goes on.
    void load(const char* scene) {
        ASSERT_TRUE(tw.world.load_scene(scene)) << scene;
        tw.frames(1);
    }
    const State& se() const { return std::as_const(tw.kit.audio).state(Channel::Effects); }
    const State& music() const { return std::as_const(tw.kit.audio).state(Channel::Music); }
    bool shown(const char* name) { return tw.obj(name).shown(); }
    // Opens the panel, flips one switch and closes the panel again. A test that checks a marker
    // has to press the buttons itself, because the panel is closed by the time this returns.
    void options(const char* toggle) {
        tw.press("option_button");
        tw.press(toggle);
        tw.press("close_option");
    }
    // Skips scripts already marked destroyed, so a duplicate manager that removed itself is not
    // counted even if its object still lists it.
    int live(const std::string& kind) {
        int n = 0;
        tw.world.for_each_object([&](GameObject& o) {
            for (auto& s : o.scripts())
                if (s->kind() == kind && !s->destroyed()) ++n;
        });
        return n;
    }
};

TEST(SoundChannels, SceneMusicStartsWhenTheSceneStartsAtTheSourcesSetUp) {
    Sounds s;
    EXPECT_EQ(s.music().clip, "bgm_a");
    EXPECT_FLOAT_EQ(s.music().volume, 0.5f);
    EXPECT_TRUE(s.music().loop);
    EXPECT_EQ(s.se().clip, "");
}

TEST(SoundChannels, TwoEffectsInOneFrameOnlyTheSecondIsHeard) {
    Sounds s;
    GameObject& chime = s.tw.spot("chime", {5, 0});
    // The fixture's bell plays another clip, so the clip left on the channel tells which of the
    // two effects won.
    s.tw.add<Sound_SE>(chime, "Sound_SE", [](Sound_SE& e) { e.SE = Clip{"pi"}; });
    Vec2 bell, other;
    ASSERT_TRUE(s.tw.world.press_point(s.tw.obj("bell"), bell));
    ASSERT_TRUE(s.tw.world.press_point(chime, other));
    // Drops the events of the scene start, so the count below covers the two presses alone.
    s.tw.kit.audio.clear_events();
    s.tw.world.press(bell);
    s.tw.world.press(other);
    s.tw.frames(1);
    // Both effects reach the audio device; the second replaces the first on the shared channel
    // instead of being mixed with it.
    ASSERT_EQ(s.tw.kit.audio.events().size(), 2u);
    EXPECT_EQ(s.se().clip, "pi");
    EXPECT_EQ(s.music().clip, "bgm_a") << "effects never cut the music";

    Soundmanager::instance(s.tw.world)->PlaySE(Clip{});
    EXPECT_EQ(s.se().clip, "") << "an empty clip silences the channel";
}

TEST(SoundChannels, ASecondSetOfManagersRemovesItselfAndTheFirstKeepsItsSettings) {
    Sounds s;
    Soundmanager* se = Soundmanager::instance(s.tw.world);
    Bgmmanager* bgm = Bgmmanager::instance(s.tw.world);
    // Volume 0 and looping are set on the first managers as marks. They would be lost if the
    // managers of SoundB took over the channel.
    s.options("se_toggle");
    se->LoopSE(true);
    ASSERT_FLOAT_EQ(s.se().volume, 0);

    s.load("SoundB");
    EXPECT_EQ(Soundmanager::instance(s.tw.world), se);
    EXPECT_EQ(Bgmmanager::instance(s.tw.world), bgm);
    EXPECT_EQ(s.live("Soundmanager"), 1);
    EXPECT_EQ(s.live("Bgmmanager"), 1);
    EXPECT_FLOAT_EQ(s.se().volume, 0);
    EXPECT_TRUE(s.se().loop);
    EXPECT_EQ(s.music().clip, "bgm_b") << "the new scene's music plays on the kept channel";
}

TEST(SoundOptions, EffectsOffStillStartsEffectsButAtVolumeZeroUntilTurnedOn) {
    Sounds s;
    s.options("se_toggle");
    EXPECT_EQ(Option_se::sevol(s.tw.world), 0.0f);
    s.tw.kit.audio.clear_events();
    s.tw.press("bell");
    ASSERT_EQ(s.tw.kit.audio.events().size(), 1u);
    EXPECT_EQ(s.se().clip, "kachi");
    EXPECT_FLOAT_EQ(s.se().volume, 0);

    // The panel is opened by hand here, because seon has to be looked at before and after the
    // switch is pressed.
    s.tw.press("option_button");
    EXPECT_FALSE(s.shown("seon"));
    s.tw.press("se_toggle");
    EXPECT_TRUE(s.shown("seon"));
    EXPECT_FLOAT_EQ(s.se().volume, 1);
}

TEST(SoundOptions, MusicOffSurvivesASceneChangeAndTheMarkerComesAliveHidden) {
    Sounds s;
    s.tw.press("option_button");
    EXPECT_TRUE(s.shown("canvas5"));
    EXPECT_TRUE(s.shown("bgmon"));
    s.tw.press("bgm_toggle");
    EXPECT_FALSE(s.shown("bgmon"));
    EXPECT_FLOAT_EQ(s.music().volume, 0);
    s.tw.press("close_option");
    EXPECT_FALSE(s.shown("canvas5"));

    // The new scene brings its own music, so the volume of 0 must come from the kept setting and
    // not from the clip that was playing.
    s.load("SoundB");
    EXPECT_EQ(s.music().clip, "bgm_b");
    EXPECT_FLOAT_EQ(s.music().volume, 0);
    s.tw.press("option_button");
    EXPECT_FALSE(s.shown("bgmon"));
    EXPECT_TRUE(s.shown("seon"));

    s.tw.press("bgm_toggle");
    EXPECT_TRUE(s.shown("bgmon"));
    // Switching on sets 0.7, the value bgmvol also has in a new run, and not the 0.5 at which
    // SoundA's music starts.
    EXPECT_FLOAT_EQ(s.music().volume, 0.7f);
}

// Each Sounds owns its world, so the inner scope ends the first run. The switches outlast a scene
// change but not the world; a setting kept in a global would still read 0 in the second run.
TEST(SoundOptions, ARestartTurnsMusicAndEffectsOnAgain) {
    {
        Sounds before;
        before.options("bgm_toggle");
        before.options("se_toggle");
        ASSERT_EQ(Option_bgm::bgmvol(before.tw.world), 0.0f);
        ASSERT_EQ(Option_se::sevol(before.tw.world), 0.0f);
    }
    Sounds after;
    EXPECT_EQ(Option_bgm::bgmvol(after.tw.world), 0.7f);
    EXPECT_EQ(Option_se::sevol(after.tw.world), 1.0f);
    after.tw.press("option_button");
    EXPECT_TRUE(after.shown("bgmon"));
    EXPECT_TRUE(after.shown("seon"));
}

// SoundSplit is loaded first so that its managers are the ones kept when SoundA arrives. Their
// sources sit on other objects, which must survive the scene change too, or the managers would
// point at destroyed sources.
TEST(SoundChannels, SourcesOnTheirOwnObjectsLiveAsLongAsTheirManagers) {
    Sounds s("SoundSplit");
    s.load("SoundA");
    Soundmanager* se = Soundmanager::instance(s.tw.world);
    Bgmmanager* bgm = Bgmmanager::instance(s.tw.world);
    ASSERT_NE(se, nullptr);
    EXPECT_EQ(se->object().name(), "se") << "the first managers stay";
    EXPECT_FALSE(se->efxSource->destroyed());
    EXPECT_FALSE(bgm->bgmSource->destroyed());
    EXPECT_EQ(s.music().clip, "bgm_a");
    // SoundA's own source would play at 0.5, as the first test shows, so 0.3 proves that the kept
    // source plays the new clip.
    EXPECT_FLOAT_EQ(s.music().volume, 0.3f);
    EXPECT_EQ(bgm->bgmSource->audio()->channel(), Channel::Music);
    s.tw.press("bell");
    EXPECT_EQ(s.se().clip, "kachi");
    EXPECT_EQ(s.music().clip, "bgm_a");
}

TEST(SoundChannels, ShortcutsDoNothingWhileNoManagerExists) {
    // No scene is loaded, so no manager has come alive to take the calls.
    TestWorld tw;
    play_se(tw.world, Clip{"kachi"});
    play_bgm(tw.world, Clip{"bgm_a"});
    EXPECT_TRUE(tw.kit.audio.events().empty());
}

}  // namespace
}  // namespace sr::frame
