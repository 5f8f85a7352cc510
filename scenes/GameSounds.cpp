/*
 * Describes the game's sounds as small recipes of tones and noise, and turns them into samples on
 * request. Describe builds each recipe and registers it through Add, which keeps the recipe beside
 * the pending clip it hands out. Load runs that once and shares the result. Synthesise later walks
 * the stored pairs and fills the same clip objects the audio sources already hold, so nothing has
 * to be handed over again.
 */
#include "scenes/GameSounds.h"

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynth.h"
#include "platform/engine/AudioClip.h"

namespace scenes {

using audio::ClipRecipe;
using audio::ClipSynth;
using audio::NoiseDef;
using audio::ToneDef;
using audio::Wave;

namespace {

// Notes are MIDI numbers: 60 is middle C and 12 more is an octave higher.
float Note(int midi) { return ClipSynth::NoteFrequency(midi); }

// Notes one after another, each `seconds` long.
ClipRecipe Melody(Wave wave, std::initializer_list<int> notes, float seconds, float volume, float curve = 1.2f) {
    // Starts from an empty recipe and appends a tone for each note, so an empty list gives an
    // empty recipe. Four notes of 0.06 s run for 0.24 s.
    ClipRecipe out;
    for (int note : notes)
        out = ClipRecipe::Then(out, ClipRecipe::Tone({wave, Note(note), 0, seconds, volume, 0.004f, curve}));
    return out;
}

GameSounds Describe() {
    GameSounds s;
    // Registers the recipe in the set being built and returns its clip, so a field filled this way
    // is also reached by Synthesise.
    const auto clip = [&s](std::string name, const ClipRecipe& recipe) { return s.Add(std::move(name), recipe); };
    // A prop knocked: a short thump with a click on top.
    s.propsHitSound =
        clip("PropHit", ClipRecipe::Over(ClipRecipe::Tone({Wave::Sine, 220, 90, 0.09f, 0.7f, 0.002f, 2.5f}),
                                         ClipRecipe::Noise({0.03f, 0.3f, 0.7f, 3, 11})));
    s.bonusSound = clip("Bonus", Melody(Wave::Square, {72, 76, 79, 84}, 0.06f, 0.45f));
    // Three notes of 0.09 s lead into a held one of 0.35 s, 0.62 s in all.
    s.stageCompleteSound = clip(
        "StageComplete", ClipRecipe::Then(Melody(Wave::Triangle, {67, 71, 74}, 0.09f, 0.6f),
                                          ClipRecipe::Tone({Wave::Triangle, Note(79), 0, 0.35f, 0.6f, 0.004f, 1.5f})));
    {
        ClipRecipe fanfare = Melody(Wave::Square, {60, 64, 67, 72}, 0.11f, 0.4f);
        // The chord grows from an empty recipe by laying its three notes over one another. It
        // follows the fanfare's 0.44 s, which makes 1.24 s together.
        ClipRecipe chord;
        for (int note : {72, 76, 79})
            chord =
                ClipRecipe::Over(chord, ClipRecipe::Tone({Wave::Triangle, Note(note), 0, 0.8f, 0.35f, 0.01f, 1.2f}));
        s.levelCompleteSound = clip("LevelComplete", ClipRecipe::Then(fanfare, chord));
    }
    s.lostSound = clip("Lost", ClipRecipe::Tone({Wave::Saw, 392, 130, 0.7f, 0.45f, 0.01f, 1}));
    {
        ClipRecipe pops = ClipRecipe::Noise({0.45f, 0.35f, 0.9f, 2.5f, 23});
        // Each pop is three semitones above the last, from note 84 to 96, while the last argument
        // of Over steps from 0.04 to 0.32.
        for (int i = 0; i < 5; ++i) {
            pops = ClipRecipe::Over(pops, ClipRecipe::Tone({Wave::Sine, Note(84 + i * 3), 0, 0.06f, 0.25f, 0.002f, 2}),
                                    0.04f + 0.07f * i);
        }
        s.confettiSound = clip("Confetti", pops);
    }
    s.btnClickSound = clip("ButtonClick", ClipRecipe::Tone({Wave::Sine, 1200, 700, 0.045f, 0.5f, 0.001f, 2}));
    s.brokenPigSound =
        clip("BrokenPig", ClipRecipe::Over(ClipRecipe::Noise({0.55f, 0.6f, 0.6f, 2, 37}),
                                           ClipRecipe::Tone({Wave::Sine, 140, 60, 0.25f, 0.6f, 0.002f, 2})));
    s.failGameSound = clip("GameFail", Melody(Wave::Triangle, {67, 63, 60, 55}, 0.16f, 0.55f, 0.8f));
    s.openBoxSound = clip("OpenBox", ClipRecipe::Tone({Wave::Triangle, 300, 900, 0.3f, 0.55f, 0.01f, 1}));
    s.pushGoldSound =
        clip("PushGold", ClipRecipe::Over(ClipRecipe::Tone({Wave::Sine, 1319, 0, 0.18f, 0.4f, 0.001f, 2}),
                                          ClipRecipe::Tone({Wave::Sine, 1760, 0, 0.14f, 0.3f, 0.001f, 2}), 0.03f));
    s.unlockSound = clip("Unlock", Melody(Wave::Sine, {76, 83}, 0.15f, 0.55f, 1));
    s.coinFly = clip("CoinFly", ClipRecipe::Tone({Wave::Sine, 1568, 2093, 0.12f, 0.4f, 0.001f, 2}));
    {
        ClipRecipe sparkle = Melody(Wave::Sine, {79, 83, 86, 91, 95}, 0.07f, 0.4f);
        sparkle = ClipRecipe::Over(sparkle, ClipRecipe::Noise({0.4f, 0.12f, 1, 3, 41}));
        s.treasureBox = clip("TreasureBox", sparkle);
    }
    s.music = clip("Music", ClipRecipe::MusicLoop({}));
    return s;
}

}  // namespace

// The function-local static is built once, even if several threads make the first call together.
const GameSounds& GameSounds::Load() {
    static const GameSounds sounds = Describe();
    return sounds;
}

std::shared_ptr<engine::AudioClip> GameSounds::Add(std::string name, const audio::ClipRecipe& recipe) {
    auto clip = recipe.PendingClip(std::move(name));
    // The recipe is stored by value, so the caller's may go away. This can reallocate the list and
    // must not run while Synthesise walks it.
    recipes_.emplace_back(clip, recipe);
    return clip;
}

void GameSounds::Synthesise(const std::function<bool()>& stop) const {
    for (const auto& [clip, recipe] : recipes_) {
        if (stop && stop()) return;
        // Skipping filled clips lets a later call carry on where a stopped one left off.
        if (!clip->filled()) recipe.FillClip(*clip);
    }
}

std::vector<std::shared_ptr<engine::AudioClip>> GameSounds::all() const {
    std::vector<std::shared_ptr<engine::AudioClip>> clips = effects();
    // The music is a field of this struct and not of the effects base, so it is appended here.
    clips.push_back(music);
    return clips;
}

}  // namespace scenes
