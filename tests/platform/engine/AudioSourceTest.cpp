/*
 * Checks how AudioSource plays clips, records them and works out its gain, alone and through a
 * group of an AudioMixer. Clips here are given by length or by silent samples, and the tests step
 * engine time to see which voices are still running.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/AudioSource.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioTest : public testsupport::EngineTest {};

TEST_F(AudioTest, OneShotsOverlapAndAreRecorded) {
    GameObject& object = engine.CreateObject("SoundManager");
    AudioSource& source = object.AddComponent<AudioSource>();
    auto hit = std::make_shared<AudioClip>("propsHit", 0.1f);
    auto coin = std::make_shared<AudioClip>("coinFly", 0.3f);
    source.SetVolume(0.5f);
    source.PlayOneShot(hit);
    source.PlayOneShot(coin, 0.5f);
    source.mute = true;  // muted sources still play, silently
    source.PlayOneShot(hit);

    ASSERT_EQ(source.history().size(), 3u);
    EXPECT_EQ(source.history()[0].clipName, "propsHit");
    EXPECT_EQ(source.history()[1].clipName, "coinFly");
    // The recorded volume is the source volume times the scale of the shot, 0.5 * 0.5.
    EXPECT_EQ(source.history()[1].volume, 0.25f);
    EXPECT_TRUE(source.history()[1].oneShot);
    EXPECT_EQ(source.history()[2].sequence, 3u);
    EXPECT_EQ(source.voices().size(), 3u);
    EXPECT_EQ(source.EffectiveGain(), 0);

    // After 0.15 s both 0.1 s clips are over and the 0.3 s clip still runs; at 0.35 s that one has
    // ended too.
    StepSeconds(0.15);
    EXPECT_EQ(source.voices().size(), 1u) << "the short clips ended";
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source.isPlaying());

    // Volumes above 1 are clamped to 1.
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1);
    EXPECT_TRUE(std::count(AudioSource::All().begin(), AudioSource::All().end(), &source));
    engine.Destroy(object);
    StepFrames(1);
    EXPECT_TRUE(AudioSource::All().empty());
}

TEST_F(AudioTest, OwnClipStopsAtItsEndUnlessItLoops) {
    AudioSource& music = engine.CreateObject("Music").AddComponent<AudioSource>();
    // The samples of both channels share one array, so 4410 values are 2205 per channel, and 2205
    // / 44100 is 0.05 s.
    music.clip = AudioClip::Create("theme", std::vector<float>(2 * 2205), 2, 44100);  // 0.05 s of stereo
    EXPECT_FLOAT_EQ(music.clip->length(), 0.05f);
    music.Play();
    StepSeconds(0.1);
    EXPECT_FALSE(music.isPlaying());
    music.loop = true;
    music.Play();
    StepSeconds(0.1);
    EXPECT_TRUE(music.isPlaying());
    // After twice the clip length the position must have wrapped round instead of running on to
    // 0.1.
    EXPECT_LT(music.time(), 0.05f);
    EXPECT_EQ(music.playCount(), 2u);
}

TEST_F(AudioTest, MixerParametersAreInDecibels) {
    auto mixer = std::make_shared<AudioMixer>("Main");
    mixer->AddGroup("Effects", "SoundState");
    // Starting from 1 shows that GetFloat really writes the group's initial 0 dB.
    float level = 1;
    ASSERT_TRUE(mixer->GetFloat("SoundState", level));
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(mixer->SetFloat("SoundState", -80));
    mixer->GetFloat("SoundState", level);
    EXPECT_EQ(level, -80);
    // By the formula -80 dB would be a gain of 0.0001, but this level counts as exactly 0.
    EXPECT_EQ(mixer->GroupGain("Effects"), 0) << "-80 dB is silence";
    // 10^(-6.0206 / 20) is about 0.5, which the source volume of 0.5 below halves again to 0.25.
    mixer->SetFloat("SoundState", -6.0206f);
    EXPECT_NEAR(mixer->GroupGain("Effects"), 0.5f, 1e-4);
    EXPECT_FALSE(mixer->SetFloat("Missing", 0));
    EXPECT_FALSE(mixer->GetFloat("Missing", level));

    AudioSource& source = engine.CreateObject("sfx").AddComponent<AudioSource>();
    source.outputMixer = mixer;
    source.outputGroup = "Effects";
    source.SetVolume(0.5f);
    EXPECT_NEAR(source.EffectiveGain(), 0.25f, 1e-4);
}

}  // namespace
