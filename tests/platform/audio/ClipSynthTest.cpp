// Synthesised clips and the mix of the engine's audio sources that the sound device
// plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "scenes/GameSounds.h"
#include "support/EngineFixture.h"

namespace {

using audio::ClipSynth;

// Largest distance from zero on either side of the wave; an empty list gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(ClipSynthTest, GameClipsSoundForTheirStatedLengthAndStartAndEndSilent) {
    const scenes::GameSounds& sounds = scenes::GameSounds::Load();
    // Loading only describes the clips: their lengths are known, their samples not made.
    std::vector<float> describedLengths;
    for (const auto& clip : sounds.all()) {
        ASSERT_TRUE(clip);
        describedLengths.push_back(clip->length());
    }
    sounds.Synthesise();
    size_t index = 0;
    for (const auto& clip : sounds.all()) {
        SCOPED_TRACE(clip->name());
        EXPECT_TRUE(clip->filled());
        // Lengths are matched by position, so the list of clips has to keep its order across
        // Synthesise.
        EXPECT_EQ(clip->length(), describedLengths[index++]);
        EXPECT_GT(Peak(clip->samples()), 0.1f);
        EXPECT_LE(Peak(clip->samples()), 1.0f);
        EXPECT_EQ(clip->channels(), 1);
        // Samples divided by frequency gives seconds directly because the clips have one channel,
        // as checked above.
        EXPECT_NEAR(clip->length(), static_cast<float>(clip->samples().size()) / clip->frequency(), 1e-6);
        EXPECT_GT(clip->length(), 0.03f);
        // A clip that began or ended far from zero would make an audible click, so both ends must
        // lie within 0.01 of silence.
        EXPECT_LT(std::fabs(clip->samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f);
    }
    EXPECT_NEAR(sounds.btnClickSound->length(), 0.045f, 1e-3);
    EXPECT_NEAR(sounds.bonusSound->length(), 4 * 0.06f, 1e-3);
    // Four chords of four beats at 112 beats a minute: the loop closes on the beat.
    EXPECT_NEAR(sounds.music->length(), 16 * 60.0f / 112, 1e-3);
    // Loading again must return the very same object, so its clips are shared and not built a
    // second time.
    EXPECT_EQ(&scenes::GameSounds::Load(), &sounds);
}

TEST(ClipSynthTest, ToneHasItsPitchAndLength) {
    const ClipSynth::Samples tone = ClipSynth::Tone({audio::Wave::Sine, 441, 0, 0.5f, 0.8f, 0.001f, 0});
    EXPECT_EQ(tone.size(), static_cast<size_t>(ClipSynth::kFrequency / 2));
    EXPECT_NEAR(Peak(tone), 0.8f, 0.01f);
    int rising = 0;
    // Counts steps from below zero to zero or above, which happen once per cycle. Half a second at
    // 441 Hz gives about 220, and the margin of 2 allows for the partial cycle and the ends.
    for (size_t i = 1; i < tone.size(); ++i) rising += tone[i - 1] < 0 && tone[i] >= 0;
    EXPECT_NEAR(rising, 441 / 2, 2);
}

// Routes one source through a mixer group whose volume is the parameter "SoundVolume", then
// renders the collected voices into a buffer, so tests can read the final level without a sound
// device.
class SourceMixTest : public testsupport::EngineTest {
protected:
    SourceMixTest() : source(engine.CreateObject("speaker").AddComponent<engine::AudioSource>()) {
        mixer->AddGroup("Effects", "SoundVolume");
        source.outputMixer = mixer;
        source.outputGroup = "Effects";
    }

    // A clip holding one level, so the mix shows the gain directly.
    static std::shared_ptr<engine::AudioClip> Level(float level, float seconds) {
        return engine::AudioClip::Create("level", std::vector<float>(static_cast<size_t>(seconds * 44100), level), 1,
                                         44100);
    }

    // The level of the mix once gain changes have ramped.
    float Mixed() {
        out.SetVoices(voices.Collect());
        std::vector<float> block(256 * 2);
        // The first block lets the gain settle and the second is measured. The output is
        // interleaved stereo, so index 510 is the left sample of the last frame, 255.
        out.Render(block.data(), 256);
        out.Render(block.data(), 256);
        return block[2 * 255];
    }

    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>();
    engine::AudioSource& source;
    audio::AudioOutput::SourceVoices voices;
    audio::Mixer out{44100};
};

TEST_F(SourceMixTest, VolumeMuteAndMixerDecibelsSetTheLevel) {
    struct Case {
        const char* what;
        float volume;
        float decibels;
        bool mute;
        float expected;
    };
    const Case cases[] = {
        {"full", 1, 0, false, 0.5f},
        {"half volume", 0.5f, 0, false, 0.25f},
        {"-6 dB group", 1, -6, false, 0.5f * std::pow(10.0f, -6.0f / 20)},
        {"both", 0.5f, -6, false, 0.25f * std::pow(10.0f, -6.0f / 20)},
        {"group silent", 1, engine::AudioMixer::kSilenceDecibels, false, 0},
        {"muted", 1, 0, true, 0},
    };
    // One shot serves all the cases: six cases of 512 frames use 3072 of its 44100, so it is still
    // sounding at the last one.
    source.PlayOneShot(Level(0.5f, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three settings are written for every case, so nothing carries over from the one
        // before. For the group at -6 dB the factor is about 0.501, which turns 0.5 into roughly
        // 0.251.
        source.SetVolume(c.volume);
        mixer->SetFloat("SoundVolume", c.decibels);
        source.mute = c.mute;
        EXPECT_NEAR(Mixed(), c.expected, 1e-4);
    }
}

TEST_F(SourceMixTest, OneShotsOverlapAndStopEndsThem) {
    source.PlayOneShot(Level(0.25f, 1));
    source.PlayOneShot(Level(0.25f, 1), 0.5f);
    // The second shot has its own scale of 0.5, so it adds 0.125 to the first one's 0.25.
    EXPECT_NEAR(Mixed(), 0.25f + 0.125f, 1e-4);
    EXPECT_EQ(out.soundingCount(), 2);
    source.Stop();
    EXPECT_NEAR(Mixed(), 0, 1e-6);
    EXPECT_EQ(out.soundingCount(), 0);
}

TEST_F(SourceMixTest, OwnClipLoopsOnlyWhenAskedAndRestartsOnPlay) {
    source.clip = Level(0.5f, 0.01f);  // 441 frames
    source.loop = true;
    source.Play();
    out.SetVoices(voices.Collect());
    std::vector<float> block(2000 * 2);
    out.Render(block.data(), 2000);
    // Frame 1999 lies 235 frames into the fifth pass of the 441-frame clip, so sound here proves
    // that it looped.
    EXPECT_NEAR(block[2 * 1999], 0.5f, 1e-4);

    source.loop = false;
    source.Play();  // a new play starts the clip afresh
    out.SetVoices(voices.Collect());
    out.Render(block.data(), 2000);
    // Frame 100 falls inside the clip's 441 frames and frame 1000 falls after them, where the
    // output must be exactly zero.
    EXPECT_NEAR(block[2 * 100], 0.5f, 1e-4);
    EXPECT_EQ(block[2 * 1000], 0.0f);
    EXPECT_EQ(out.soundingCount(), 0);
}

TEST_F(SourceMixTest, ASourceGoneTakesItsVoicesWithIt) {
    source.PlayOneShot(Level(0.5f, 1));
    EXPECT_GT(Mixed(), 0.4f);
    engine.Destroy(source.gameObject());
    // The frame is stepped so that the destruction is carried out before the voices are collected
    // again.
    StepFrames(1);
    EXPECT_EQ(Mixed(), 0.0f);
}

}  // namespace

TEST_F(SourceMixTest, APendingClipPlaysSilenceUntilAnotherThreadFillsIt) {
    auto clip = engine::AudioClip::CreatePending("later", 44100, 1, 44100);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    source.clip = clip;
    source.loop = true;
    source.Play();
    EXPECT_NEAR(Mixed(), 0, 1e-6);
    // Joining at once means the samples are complete before the next mix. Play is not called
    // again: the source already playing must pick them up.
    std::thread([&clip] { EXPECT_TRUE(clip->Fill(std::vector<float>(44100, 0.5f))); }).join();
    EXPECT_NEAR(Mixed(), 0.5f, 1e-4);
    // Once only, and only with the promised length.
    EXPECT_FALSE(clip->Fill(std::vector<float>(44100, 0.25f)));
    auto wrongSize = engine::AudioClip::CreatePending("short", 100, 1, 44100);
    // One sample short of the promised 100: the fill is refused and the clip is left empty.
    EXPECT_FALSE(wrongSize->Fill(std::vector<float>(99, 0.5f)));
    EXPECT_TRUE(wrongSize->samples().empty());
}
