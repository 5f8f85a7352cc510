#include "scenes/GameSounds.h"

#include "platform/audio/ClipSynth.h"
#include "platform/engine/AudioClip.h"

namespace scenes {

using audio::ClipSynth;
using audio::NoiseDef;
using audio::ToneDef;
using audio::Wave;

namespace {

float Note(int midi) { return ClipSynth::NoteFrequency(midi); }

// Notes one after another, each `seconds` long.
ClipSynth::Samples Melody(Wave wave, std::initializer_list<int> notes, float seconds, float volume, float curve = 1.2f) {
    ClipSynth::Samples out;
    for (int note : notes) out = ClipSynth::Then(std::move(out), ClipSynth::Tone({wave, Note(note), 0, seconds, volume, 0.004f, curve}));
    return out;
}

GameSounds Synthesise() {
    GameSounds s;
    // A prop knocked: a short thump with a click on top.
    s.propsHitSound = ClipSynth::Clip(
        "PropHit", ClipSynth::Over(ClipSynth::Tone({Wave::Sine, 220, 90, 0.09f, 0.7f, 0.002f, 2.5f}),
                                   ClipSynth::Noise({0.03f, 0.3f, 0.7f, 3, 11})));
    s.bonusSound = ClipSynth::Clip("Bonus", Melody(Wave::Square, {72, 76, 79, 84}, 0.06f, 0.45f));
    s.stageCompleteSound = ClipSynth::Clip(
        "StageComplete", ClipSynth::Then(Melody(Wave::Triangle, {67, 71, 74}, 0.09f, 0.6f),
                                         ClipSynth::Tone({Wave::Triangle, Note(79), 0, 0.35f, 0.6f, 0.004f, 1.5f})));
    {
        ClipSynth::Samples fanfare = Melody(Wave::Square, {60, 64, 67, 72}, 0.11f, 0.4f);
        ClipSynth::Samples chord;
        for (int note : {72, 76, 79}) chord = ClipSynth::Over(std::move(chord), ClipSynth::Tone({Wave::Triangle, Note(note), 0, 0.8f, 0.35f, 0.01f, 1.2f}));
        s.levelCompleteSound = ClipSynth::Clip("LevelComplete", ClipSynth::Then(std::move(fanfare), chord));
    }
    s.lostSound = ClipSynth::Clip("Lost", ClipSynth::Tone({Wave::Saw, 392, 130, 0.7f, 0.45f, 0.01f, 1}));
    {
        ClipSynth::Samples pops = ClipSynth::Noise({0.45f, 0.35f, 0.9f, 2.5f, 23});
        for (int i = 0; i < 5; ++i) {
            pops = ClipSynth::Over(std::move(pops), ClipSynth::Tone({Wave::Sine, Note(84 + i * 3), 0, 0.06f, 0.25f, 0.002f, 2}),
                                   0.04f + 0.07f * i);
        }
        s.confettiSound = ClipSynth::Clip("Confetti", std::move(pops));
    }
    s.btnClickSound = ClipSynth::Clip("ButtonClick", ClipSynth::Tone({Wave::Sine, 1200, 700, 0.045f, 0.5f, 0.001f, 2}));
    s.brokenPigSound = ClipSynth::Clip(
        "BrokenPig", ClipSynth::Over(ClipSynth::Noise({0.55f, 0.6f, 0.6f, 2, 37}),
                                     ClipSynth::Tone({Wave::Sine, 140, 60, 0.25f, 0.6f, 0.002f, 2})));
    s.failGameSound = ClipSynth::Clip("GameFail", Melody(Wave::Triangle, {67, 63, 60, 55}, 0.16f, 0.55f, 0.8f));
    s.openBoxSound = ClipSynth::Clip("OpenBox", ClipSynth::Tone({Wave::Triangle, 300, 900, 0.3f, 0.55f, 0.01f, 1}));
    s.pushGoldSound = ClipSynth::Clip(
        "PushGold", ClipSynth::Over(ClipSynth::Tone({Wave::Sine, 1319, 0, 0.18f, 0.4f, 0.001f, 2}),
                                    ClipSynth::Tone({Wave::Sine, 1760, 0, 0.14f, 0.3f, 0.001f, 2}), 0.03f));
    s.unlockSound = ClipSynth::Clip("Unlock", Melody(Wave::Sine, {76, 83}, 0.15f, 0.55f, 1));
    s.coinFly = ClipSynth::Clip("CoinFly", ClipSynth::Tone({Wave::Sine, 1568, 2093, 0.12f, 0.4f, 0.001f, 2}));
    {
        ClipSynth::Samples sparkle = Melody(Wave::Sine, {79, 83, 86, 91, 95}, 0.07f, 0.4f);
        sparkle = ClipSynth::Over(std::move(sparkle), ClipSynth::Noise({0.4f, 0.12f, 1, 3, 41}));
        s.treasureBox = ClipSynth::Clip("TreasureBox", std::move(sparkle));
    }
    s.music = ClipSynth::Clip("Music", ClipSynth::MusicLoop({}));
    return s;
}

}  // namespace

const GameSounds& GameSounds::Load() {
    static const GameSounds sounds = Synthesise();
    return sounds;
}

std::vector<std::shared_ptr<engine::AudioClip>> GameSounds::all() const {
    return {propsHitSound, bonusSound,    stageCompleteSound, levelCompleteSound, lostSound,
            confettiSound, btnClickSound, brokenPigSound,     failGameSound,      openBoxSound,
            pushGoldSound, unlockSound,   coinFly,            treasureBox,        music};
}

}  // namespace scenes
