/*
 * Describes the scene's sound effects as recipes: tones and noise bursts, chained with Then or
 * laid over each other at a time offset with Over. Each finished recipe goes into the bank under a
 * name, and the clip that Add returns is kept in the matching field. Load does this once and
 * shares the result.
 */
#include "scenes/LuckyDrawSounds.h"

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynth.h"

namespace scenes {

using audio::ClipRecipe;
using audio::ClipSynth;
using audio::NoiseDef;
using audio::ToneDef;
using audio::Wave;

namespace {

float Note(int midi) { return ClipSynth::NoteFrequency(midi); }

// Plays the notes one after another, each for the same time, so six notes of 0.08 s last 0.48 s.
// An empty list gives an empty recipe.
ClipRecipe Notes(Wave wave, std::initializer_list<int> notes, float seconds, float volume) {
    ClipRecipe out;
    for (int note : notes)
        out = ClipRecipe::Then(out, ClipRecipe::Tone({wave, Note(note), 0, seconds, volume, 0.004f, 1.2f}));
    return out;
}

LuckyDrawSounds Describe() {
    LuckyDrawSounds s;
    GameSounds& bank = s.bank;
    {
        // The jackpot: a rising run and a ringing chord over a shower of coins.
        ClipRecipe chord;
        // As MIDI notes these are C, E, G and the C above, all sounding together.
        for (int note : {72, 76, 79, 84})
            chord = ClipRecipe::Over(chord, ClipRecipe::Tone({Wave::Triangle, Note(note), 0, 1.2f, 0.3f, 0.01f, 1.1f}));
        ClipRecipe win = ClipRecipe::Then(Notes(Wave::Square, {60, 64, 67, 72, 76, 79}, 0.08f, 0.35f), chord);
        // Eight short pings start every 0.1 s from 0.5 s to 1.2 s, just after the run ends at 0.48
        // s, so they fall on the chord. Their notes cycle through 91, 93 and 95.
        for (int i = 0; i < 8; ++i) {
            win =
                ClipRecipe::Over(win, ClipRecipe::Tone({Wave::Sine, Note(91 + (i % 3) * 2), 0, 0.08f, 0.2f, 0.001f, 2}),
                                 0.5f + 0.1f * i);
        }
        s.jacketPot = bank.Add("LDJackpot", win);
    }
    s.unJacketPot =
        bank.Add("LDWin", ClipRecipe::Then(Notes(Wave::Triangle, {72, 76}, 0.09f, 0.5f),
                                           ClipRecipe::Tone({Wave::Triangle, Note(79), 0, 0.4f, 0.5f, 0.004f, 1.4f})));
    // The lever pulled, then the reels' rattle.
    {
        // The lever's tone lasts 0.12 s. The twelve noise bursts follow from 0.15 s, 0.13 s apart,
        // the last at 1.58 s.
        ClipRecipe rattle = ClipRecipe::Tone({Wave::Saw, 180, 90, 0.12f, 0.35f, 0.002f, 2});
        for (int i = 0; i < 12; ++i) {
            rattle = ClipRecipe::Over(rattle, ClipRecipe::Noise({0.03f, 0.25f, 0.8f, 3, static_cast<uint32_t>(50 + i)}),
                                      0.15f + 0.13f * i);
        }
        s.slot = bank.Add("LDSlot", rattle);
    }
    {
        // The wheel turning: ticks that slow down, as the pegs pass the pointer.
        ClipRecipe ticks;
        // Each gap is 6% longer than the one before, so ticks fall at 0, 0.05, 0.103 s and so on.
        // The time limit ends the loop after 32 ticks, the last at about 4.24 s; the count of 40
        // is only a cap.
        float at = 0, gap = 0.05f;
        for (int i = 0; i < 40 && at < 4.5f; ++i) {
            ticks = ClipRecipe::Over(ticks, ClipRecipe::Tone({Wave::Square, 1500, 900, 0.02f, 0.25f, 0.001f, 3}), at);
            at += gap;
            gap *= 1.06f;
        }
        s.spin = bank.Add("LDSpin", ticks);
    }
    s.spinStart = bank.Add("LDSpinStart", ClipRecipe::Tone({Wave::Triangle, 300, 900, 0.3f, 0.5f, 0.01f, 1}));
    s.spinStop =
        bank.Add("LDSpinStop", ClipRecipe::Over(ClipRecipe::Tone({Wave::Sine, 200, 120, 0.2f, 0.6f, 0.002f, 2}),
                                                ClipRecipe::Noise({0.08f, 0.3f, 0.5f, 3, 77})));
    s.popGGKPanel = bank.Add("LDPopCard", ClipRecipe::Tone({Wave::Sine, 500, 1200, 0.15f, 0.5f, 0.003f, 1.5f}));
    return s;
}

}  // namespace

// The function-local static is built on the first call, and C++ makes that happen once even if
// threads race to it. Later calls return the same clips.
const LuckyDrawSounds& LuckyDrawSounds::Load() {
    static const LuckyDrawSounds sounds = Describe();
    return sounds;
}

// The list is written out by hand, so a clip added to the struct must be added here too or callers
// of all() will miss it.
std::vector<std::shared_ptr<engine::AudioClip>> LuckyDrawSounds::all() const {
    return {jacketPot, unJacketPot, slot, spin, spinStart, spinStop, popGGKPanel};
}

}  // namespace scenes
