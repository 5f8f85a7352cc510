#pragma once
// Mixes the voices that should be sounding into stereo float samples at the output
// rate. Each frame the caller says which voices are wanted, by key: a new key starts
// its clip from the beginning, a key no longer wanted stops, a wanted voice keeps
// playing with its new gain (ramped over the next block, so changes do not click). A
// voice that reached the end of its clip stays silent until its key goes away.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace audio {

struct VoiceKey {
    uint64_t source = 0;  // who plays it
    uint64_t play = 0;    // which play of that source
    auto operator<=>(const VoiceKey&) const = default;
};

struct WantedVoice {
    VoiceKey key;
    std::shared_ptr<const engine::AudioClip> clip;
    float gain = 1;
    bool loop = false;
};

class Mixer {
public:
    explicit Mixer(int outputFrequency);

    int outputFrequency() const { return frequency_; }
    void SetVoices(const std::vector<WantedVoice>& wanted);
    // Fills `frames` stereo frames (left, right interleaved), limited to -1..1.
    void Render(float* stereo, int frames);
    // Voices that still make sound.
    int soundingCount() const;

private:
    struct Playing {
        std::shared_ptr<const engine::AudioClip> clip;
        double position = 0;  // in clip frames
        float gain = 0;       // reached at the end of the last block
        float targetGain = 0;
        bool loop = false;
        bool ended = false;
    };
    void Mix(Playing& voice, float* stereo, int frames);

    int frequency_;
    std::map<VoiceKey, Playing> voices_;
};

}  // namespace audio
