// The two channels on the real mixer (the dummy audio driver plays in real
// time into nothing): which clip is on which channel, cut-off, the loop
// switch, volumes, missing clips.
#include "platform/sdl/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/headless/headless.h"

namespace fs = std::filesystem;
using sr::Channel;
using sr::Clip;

namespace {

// A mono 16-bit tone of the given length.
void write_wav(const fs::path& p, double seconds) {
    const int rate = 22050;
    // The cast drops a part sample: 0.05 s gives 1102.5, so 1102 samples are written.
    int n = static_cast<int>(rate * seconds);
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then 2 per sample. For 1102 samples that is 36 + 2204 = 2240.
    u32(36 + n * 2);
    out << "WAVEfmt ";
    // Format chunk, in the fixed order of the WAV header: 16 bytes long, PCM, one channel, sample
    // rate, bytes per second, bytes per sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(n * 2);
    // A square wave that changes sign after 25 samples, so a period is 50 samples: 22050 / 50 =
    // 441 Hz.
    for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 6000 : -6000));
}

// Gives each test a fresh mixer over its own folder of short clips. The log is declared before the
// mixer that refers to it, so it is destroyed after it.
struct Mixer : ::testing::Test {
    fs::path dir;
    sr::headless::CollectingLog log;
    std::unique_ptr<sr::sdl::MixerAudio> audio;

    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string tmpl = (fs::temp_directory_path() / "sixrooms-audio-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a buffer it may change.
        dir = mkdtemp(tmpl.data());
        write_wav(dir / "click.wav", 0.05);
        // Long enough to be still playing when a test checks it, while click and tune run out
        // within the sleeps below.
        write_wav(dir / "door.wav", 3.0);
        write_wav(dir / "tune.wav", 0.1);
        audio = std::make_unique<sr::sdl::MixerAudio>(
            [this](const std::string& c) {
                fs::path p = dir / (c + ".wav");
                // An empty path is how the lookup says that a clip has no file.
                return fs::exists(p) ? p.string() : std::string();
            },
            log);
        // A skip in SetUp leaves out the test body, but TearDown still runs and removes the
        // folder.
        if (!audio->available()) GTEST_SKIP() << "no audio driver here, not even the dummy one";
    }
    void TearDown() override {
        // The mixer goes first, while the folder its lookup reads from still exists.
        audio.reset();
        fs::remove_all(dir);
    }
    static void sleep(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
};

}  // namespace

TEST_F(Mixer, ANewEffectCutsTheOneThatPlaysAndMusicGoesOnBeside) {
    audio->play(Channel::Music, Clip{"door"});
    audio->play(Channel::Effects, Clip{"door"});
    audio->play(Channel::Effects, Clip{"click"});
    // Comparing chunk pointers shows what the mixer channel really holds; current() below gives
    // just the clip's name.
    EXPECT_EQ(audio->chunk_on(Channel::Effects), audio->cached("click"));
    EXPECT_EQ(audio->chunk_on(Channel::Music), audio->cached("door"));
    EXPECT_EQ(audio->current(Channel::Effects), "click");

    audio->play(Channel::Effects, Clip{});  // an empty clip silences
    EXPECT_FALSE(audio->playing(Channel::Effects));
    EXPECT_TRUE(audio->playing(Channel::Music));
    audio->play(Channel::Music, Clip{});
    EXPECT_FALSE(audio->playing(Channel::Music));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Mixer, TheLoopSwitchMakesEveryLaterClipRepeat) {
    audio->set_loop(Channel::Effects, true);
    audio->play(Channel::Effects, Clip{"click"});  // 0.05 s long
    audio->set_loop(Channel::Music, false);
    audio->play(Channel::Music, Clip{"tune"});     // 0.1 s long
    // Eight lengths of click and four of tune: a clip still on its channel now must have repeated,
    // and one played once has ended.
    sleep(0.4);
    EXPECT_EQ(audio->chunk_on(Channel::Effects), audio->cached("click"));
    EXPECT_FALSE(audio->playing(Channel::Music));

    // The switches are swapped before the plays, so each channel is tested both looping and not.
    audio->set_loop(Channel::Effects, false);
    audio->play(Channel::Effects, Clip{"click"});
    audio->set_loop(Channel::Music, true);
    audio->play(Channel::Music, Clip{"tune"});
    sleep(0.4);
    EXPECT_FALSE(audio->playing(Channel::Effects));
    EXPECT_EQ(audio->chunk_on(Channel::Music), audio->cached("tune"));
}

TEST_F(Mixer, MusicRestartsOnEveryPlayEvenOfTheSameClip) {
    audio->set_loop(Channel::Music, false);
    audio->play(Channel::Music, Clip{"tune"});
    sleep(0.07);
    audio->play(Channel::Music, Clip{"tune"});  // from the top: still playing after the first play would have ended
    // 0.13 s after the first play, past its 0.1 s end, but just 0.06 s into the second, which runs
    // until 0.17 s.
    sleep(0.06);
    EXPECT_TRUE(audio->playing(Channel::Music));
}

TEST_F(Mixer, VolumesGoFromNothingToFullOnEachChannelAlone) {
    struct Case {
        float set;
        int mixer;
    };
    // The mixer's full volume is 128. 0.7 gives 89.6, which must round to 90 and not be cut to 89;
    // values below 0 or above 1 are held to the ends of the range.
    for (Case c : {Case{0, 0}, Case{0.5f, 64}, Case{0.7f, 90}, Case{1, 128}, Case{1.5f, 128}, Case{-1, 0}}) {
        audio->set_volume(Channel::Effects, c.set);
        EXPECT_EQ(audio->mixer_volume(Channel::Effects), c.mixer) << c.set;
    }
    audio->set_volume(Channel::Music, 0.7f);
    audio->set_volume(Channel::Effects, 0);
    // Silencing the effects afterwards must leave the music's volume as it was.
    EXPECT_EQ(audio->mixer_volume(Channel::Music), 90);
    // Effects are still started at volume 0, just not heard.
    audio->play(Channel::Effects, Clip{"door"});
    EXPECT_TRUE(audio->playing(Channel::Effects));
}

TEST_F(Mixer, AMissingClipIsSilenceAndOneErrorNeverACrash) {
    audio->play(Channel::Effects, Clip{"door"});
    // Three plays of the same missing clip must add one error between them, not three.
    for (int i = 0; i < 3; ++i) audio->play(Channel::Effects, Clip{"nowhere"});
    EXPECT_FALSE(audio->playing(Channel::Effects));  // cut like any new clip
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(Mixer, PausingHoldsBothChannelsAndResumingGoesOn) {
    audio->play(Channel::Effects, Clip{"door"});
    audio->play(Channel::Music, Clip{"door"});
    audio->pause_all(true);
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_EQ(Mix_Paused(1), 1);
    audio->pause_all(false);
    // Given -1, Mix_Paused returns how many channels are paused, so 0 means neither is held.
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio->playing(Channel::Effects));
}

TEST_F(Mixer, CompressedMusicDecodesAsideAndStartsOnlyIfStillWanted) {
    const std::string ogg = SIXROOMS_ASSET_DIR "/audio/bgm_title.ogg";
    ASSERT_TRUE(fs::exists(ogg));
    // The fixture's mixer is closed before another is opened, so the two never hold the audio
    // device at the same time.
    audio.reset();
    audio = std::make_unique<sr::sdl::MixerAudio>(
        [this, ogg](const std::string& c) { return c == "bgm" ? ogg : (dir / (c + ".wav")).string(); }, log);
    if (!audio->available()) GTEST_SKIP() << "no audio driver here";
    audio->set_loop(Channel::Music, true);

    audio->play(Channel::Music, Clip{"bgm"});  // answers at once, plays once decoded
    // The wanted name is set at once, before the decoded sound has to be there.
    EXPECT_EQ(audio->current(Channel::Music), "bgm");
    audio->settle();
    // Checked first, because two null pointers would make the comparison below pass with nothing
    // playing.
    ASSERT_NE(audio->cached("bgm"), nullptr);
    EXPECT_EQ(audio->chunk_on(Channel::Music), audio->cached("bgm"));

    // Told something else while it decodes: the late music does not cut in.
    audio->forget_idle();  // playing: kept
    audio->play(Channel::Music, Clip{"tune"});
    audio->forget_idle();  // now idle: freed, so the next play decodes again
    audio->play(Channel::Music, Clip{"bgm"});
    // The last request wins: when bgm finishes decoding, tune is the wanted clip. Tune loops here,
    // so it is still on the channel however long settle() takes.
    audio->play(Channel::Music, Clip{"tune"});
    audio->settle();
    EXPECT_EQ(audio->chunk_on(Channel::Music), audio->cached("tune"));

    audio->forget_idle();
    audio->play(Channel::Music, Clip{"bgm"});
    // Stopping must also call off a start that is waiting for its decode, or the music would begin
    // after the stop.
    audio->stop(Channel::Music);
    audio->settle();
    EXPECT_FALSE(audio->playing(Channel::Music));
    EXPECT_TRUE(log.errors().empty());
}

TEST(MixerWithoutDevice, AClipTheAssetsLackIsStillSaidOnceInTheLog) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied, since the pointer from getenv may not survive the setenv below.
    std::string before = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sr::headless::CollectingLog log;
    {
        sr::sdl::MixerAudio audio([](const std::string& c) { return c == "there" ? "there.wav" : std::string(); },
                                  log);
        ASSERT_FALSE(audio.available());
        // Opening the missing driver may itself write to the log, so errors are counted from here.
        size_t before_errors = log.errors().size();
        for (int i = 0; i < 3; ++i) audio.play(Channel::Effects, Clip{"nowhere"});
        audio.play(Channel::Effects, Clip{"there"});
        EXPECT_FALSE(audio.preload_one({"nowhere", "there", "lost"}));
        // One error for nowhere, though it is asked for four times, and one for lost. There has a
        // path, so it adds none.
        ASSERT_EQ(log.errors().size(), before_errors + 2);
        EXPECT_NE(log.errors()[before_errors].find("\"nowhere\" has no file"), std::string::npos);
        EXPECT_NE(log.errors()[before_errors + 1].find("\"lost\" has no file"), std::string::npos);
    }
    // Put back as it was: the fixture does not overwrite a driver already set, so a leftover bad
    // name would make later mixer tests skip.
    if (was) setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
