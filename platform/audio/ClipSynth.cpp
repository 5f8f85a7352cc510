/*
 * Synthesises one-channel float clips from oscillators, noise and envelopes. Tone and Noise make
 * sample vectors, Then and Over join or mix them, and MusicLoop builds a whole tune from these
 * same pieces. Mixing does not limit levels, so sums may pass 1 until Clip scales the result and
 * hands it to the engine. Durations become lengths through SampleCount, and nothing is shared
 * between calls, so equal definitions give equal samples.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/AudioClip.h"

namespace audio {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

size_t SampleCount(float seconds) { return ClipSynth::SampleCount(seconds); }

float Oscillator(Wave wave, float phase) {  // phase in turns, 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;  // squarer waves sound louder: evened out
        case Wave::Triangle:
            // Climbs from -1 at phase 0 to 1 at 0.5 and back down, crossing 0 at 0.25 and 0.75.
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw:
            return 0.7f * (2 * phase - 1);
    }
    return 0;
}

// Rises over the attack, then falls to exactly 0 at the end.
float Envelope(size_t i, size_t count, size_t attack, float curve) {
    if (count == 0) return 0;
    // An attack of 0 samples starts at full level; otherwise the first sample is 0, which avoids a
    // click.
    const float rise = attack > 0 && i < attack ? static_cast<float>(i) / attack : 1.0f;
    const float t = static_cast<float>(i) / count;
    const float fall = curve > 0 ? std::pow(1 - t, curve) : 1.0f;
    // Even a held tone fades out over its last few milliseconds.
    const size_t tail = std::min<size_t>(count / 4, SampleCount(0.005f));
    // The tail is at most a quarter of the sound, so a very short one is not all fade. With a tail
    // of 200 in 1000 samples, sample 800 is still at full level and sample 999 is at 1/200.
    const float end = tail > 0 && count - i <= tail ? static_cast<float>(count - i) / tail : 1.0f;
    return rise * fall * end;
}

// A small deterministic noise source: clips are the same on every run.
class NoiseSource {
public:
    // Xorshift never leaves a state of 0, so a zero seed is replaced by a fixed nonzero one.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit range onto -1 to 1, with 2147483648 landing on 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

}  // namespace

// Fractions of a sample are dropped, and zero or negative durations give 0.
size_t ClipSynth::SampleCount(float seconds) { return seconds > 0 ? static_cast<size_t>(seconds * kFrequency) : 0; }

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles it, so 81 gives 880 and 57 gives
// 220.
float ClipSynth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

ClipSynth::Samples ClipSynth::Tone(const ToneDef& def) {
    const size_t count = SampleCount(def.seconds);
    const size_t attack = SampleCount(def.attackSeconds);
    // An end frequency of 0 or less means no glide.
    const float end = def.endFrequency > 0 ? def.endFrequency : def.frequency;
    Samples samples(count);
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / count;
        const float frequency = def.frequency + (end - def.frequency) * t;
        samples[i] = def.volume * Envelope(i, count, attack, def.decayCurve) * Oscillator(def.wave, phase);
        // Phase is accumulated step by step, so a changing frequency bends the wave without jumps.
        // Dropping the whole turns keeps it in the 0 to 1 range that Oscillator expects.
        phase += frequency / kFrequency;
        phase -= std::floor(phase);
    }
    return samples;
}

ClipSynth::Samples ClipSynth::Noise(const NoiseDef& def) {
    const size_t count = SampleCount(def.seconds);
    NoiseSource source(def.seed);
    // A one-pole low-pass: brightness 1 lets everything through.
    const float keep = 1 - std::clamp(def.brightness, 0.02f, 1.0f);
    Samples samples(count);
    float filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        filtered = filtered * keep + source.Next() * (1 - keep);
        samples[i] = def.volume * Envelope(i, count, SampleCount(0.002f), def.decayCurve) * filtered;
    }
    // A darker burst has less energy left: lift it back towards the asked level.
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        // A peak of 0.1 with volume 0.4 is lifted 4 times; a peak of 0.01 would need 40 and stops
        // at 8. The check above avoids dividing by 0 for an empty or silent burst.
        const float lift = std::min(def.volume / peak, 8.0f);
        for (float& s : samples) s *= lift;
    }
    return samples;
}

ClipSynth::Samples ClipSynth::Silence(float seconds) { return Samples(SampleCount(seconds), 0.0f); }

ClipSynth::Samples ClipSynth::Then(Samples first, const Samples& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

ClipSynth::Samples ClipSynth::Over(Samples bottom, const Samples& top, float offsetSeconds) {
    const size_t offset = SampleCount(offsetSeconds);
    // The bottom grows with silence when the top runs past its end, and is never shortened.
    if (bottom.size() < offset + top.size()) bottom.resize(offset + top.size(), 0.0f);
    for (size_t i = 0; i < top.size(); ++i) bottom[offset + i] += top[i];
    return bottom;
}

namespace {
// The lower bounds guard against a zero or negative tempo or chord length. At 120 beats per minute
// a beat is 0.5 s, and four of them make a 2 s chord.
float BeatSeconds(const MusicDef& def) { return 60.0f / std::max(def.beatsPerMinute, 1.0f); }
float ChordSeconds(const MusicDef& def) { return BeatSeconds(def) * std::max(def.beatsPerChord, 1); }
}  // namespace

size_t ClipSynth::MusicLoopSampleCount(const MusicDef& def) {
    // Rounds per chord, then multiplies, exactly as MusicLoop does. Four chords of 1000.6 samples
    // give 4000, where rounding the total would give 4002.
    return SampleCount(ChordSeconds(def)) * def.chords.size();
}

ClipSynth::Samples ClipSynth::MusicLoop(const MusicDef& def) {
    const float beat = BeatSeconds(def);
    const float chordSeconds = ChordSeconds(def);
    const size_t chordLength = SampleCount(chordSeconds);
    Samples loop(chordLength * def.chords.size(), 0.0f);
    const float level = def.volume;

    for (size_t c = 0; c < def.chords.size(); ++c) {
        const std::vector<int>& chord = def.chords[c];
        // An empty chord leaves its bar silent; going on would index chord[0] and take a remainder
        // by 0.
        if (chord.empty()) continue;
        // Derived from the whole-sample chord length, not from chordSeconds, so the bars do not
        // drift away from the loop's length.
        const float start = static_cast<float>(c) * chordLength / kFrequency;
        // A soft pad holding the chord.
        for (int note : chord) {
            const Samples pad =
                Tone({Wave::Triangle, NoteFrequency(note), 0, chordSeconds, 0.22f * level, 0.08f, 0.6f});
            loop = Over(std::move(loop), pad, start);
        }
        for (int b = 0; b < def.beatsPerChord; ++b) {
            const float at = start + b * beat;
            // Bass on the root, an octave down, every beat.
            loop =
                Over(std::move(loop),
                     Tone({Wave::Square, NoteFrequency(chord[0] - 12), 0, beat * 0.8f, 0.35f * level, 0.005f, 2}), at);
            // Arpeggio plucks on the eighths.
            for (int half = 0; half < 2; ++half) {
                // Cycles through the chord an octave up, restarting with each chord: three notes
                // over four beats play 0, 1, 2, 0, 1, 2, 0, 1.
                const int note = chord[(b * 2 + half) % chord.size()] + 12;
                loop = Over(std::move(loop),
                            Tone({Wave::Sine, NoteFrequency(note), 0, beat * 0.45f, 0.3f * level, 0.003f, 3}),
                            at + half * beat * 0.5f);
            }
            // A closed hat off the beat.
            loop = Over(std::move(loop), Noise({0.05f, 0.18f * level, 0.95f, 4, static_cast<uint32_t>(c * 16 + b + 1)}),
                        at + beat * 0.5f);
        }
    }
    // Notes never run past the loop's end: a longer sum is cut back to whole bars.
    loop.resize(chordLength * def.chords.size());
    return loop;
}

void ClipSynth::ScaleToFit(Samples& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Only scales down: a peak of 1.6 turns 0.8 into 0.5, while a quieter clip keeps its level.
    // Dividing all samples alike preserves the balance that clipping would distort.
    if (peak > 1) {
        for (float& s : samples) s /= peak;
    }
}

std::shared_ptr<engine::AudioClip> ClipSynth::Clip(std::string name, Samples samples) {
    // Scaling comes last, once all layers are summed, because only then is the real peak known.
    ScaleToFit(samples);
    return engine::AudioClip::Create(std::move(name), std::move(samples), 1, kFrequency);
}

}  // namespace audio
