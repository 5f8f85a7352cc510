#pragma once
// Makes sounds from nothing: tones with a pitch glide and an envelope, noise bursts,
// sequences and layers of them, and a seamless music loop of chords, bass, arpeggio
// and hats. The game's clips are built from these at start, so it ships no sound files.
// Every sound starts and ends at silence, so clips play and loop without clicks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace audio {

enum class Wave { Sine, Square, Triangle, Saw };

struct ToneDef {
    Wave wave = Wave::Sine;
    float frequency = 440;   // Hz at the start
    float endFrequency = 0;  // Hz at the end, gliding; 0: no glide
    float seconds = 0.2f;
    float volume = 0.5f;  // peak, 0..1
    float attackSeconds = 0.004f;
    float decayCurve = 1.5f;  // the fade after the attack: (1 - t)^curve, 0 holds full level
};

struct NoiseDef {
    float seconds = 0.1f;
    float volume = 0.5f;
    float brightness = 0.5f;  // 0 muffled .. 1 bright
    float decayCurve = 3;
    uint32_t seed = 1;  // the same seed gives the same burst
};

struct MusicDef {
    float beatsPerMinute = 112;
    int beatsPerChord = 4;
    // MIDI note numbers of each chord's three notes (60 is middle C).
    std::vector<std::vector<int>> chords{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    float volume = 0.3f;
};

class ClipSynth {
public:
    static constexpr int kFrequency = 44100;  // samples a second, one channel
    using Samples = std::vector<float>;

    static Samples Tone(const ToneDef& def);
    static Samples Noise(const NoiseDef& def);
    static Samples Silence(float seconds);
    // `second` after `first`.
    static Samples Then(Samples first, const Samples& second);
    // `top` added onto `bottom`, starting `offsetSeconds` in; the result is as long as
    // the longer of the two.
    static Samples Over(Samples bottom, const Samples& top, float offsetSeconds = 0);
    // Whole bars: as long as the chords at the tempo, so it loops on the beat.
    static Samples MusicLoop(const MusicDef& def);
    static float NoteFrequency(int midiNote);
    static float LengthSeconds(const Samples& samples) { return static_cast<float>(samples.size()) / kFrequency; }
    // Samples in `seconds` of sound (0 for none).
    static size_t SampleCount(float seconds);
    // How long MusicLoop(def) is, without making it.
    static size_t MusicLoopSampleCount(const MusicDef& def);
    // Scales down so the peak is at most 1.
    static void ScaleToFit(Samples& samples);

    // One channel at kFrequency; scaled down when its peak would pass 1.
    static std::shared_ptr<engine::AudioClip> Clip(std::string name, Samples samples);
};

}  // namespace audio
