#pragma once
// Plays the engine's audio sources on the default sound device through SDL2. Once per
// pass of the game loop, Update() reads what every source is playing (its own clip and
// its one-shots, at the source's effective gain: volume, mute and the mixer group's
// decibels), mixes a little ahead and queues it on the device. Everything runs on the
// main thread; SDL's device thread only drains the queue.
//
// Only window runs make one: headless runs open no sound device.
#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Mixer.h"

namespace engine {
class AudioSource;
struct Lifetime;
}  // namespace engine

namespace audio {

struct AudioOutputDef {
    int frequency = 44100;
    // Mixed ahead of the device: covers a few slow frames without a gap.
    double aheadSeconds = 0.08;
};

class AudioOutput {
public:
    // Opens the default device; throws std::runtime_error with SDL's reason when there
    // is none.
    explicit AudioOutput(const AudioOutputDef& def = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void Update();
    // Paused, the device plays nothing and what was queued is dropped.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Seconds of sound mixed and queued so far; it stands still while paused.
    double mixedSeconds() const { return static_cast<double>(mixedFrames_) / mixer_.outputFrequency(); }
    int frequency() const { return mixer_.outputFrequency(); }

    // What the live audio sources play now, as mixer voices. Sources are told apart by
    // their lifetime, so a new source at a freed one's address starts afresh.
    class SourceVoices {
    public:
        std::vector<WantedVoice> Collect();

    private:
        struct Known {
            std::weak_ptr<engine::Lifetime> lifetime;
            uint64_t id = 0;
        };
        std::unordered_map<const engine::AudioSource*, Known> known_;
        uint64_t nextId_ = 1;
    };

private:
    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_;
    SourceVoices sources_;
    std::vector<float> block_;
    int aheadFrames_;
    bool paused_ = false;
    int64_t mixedFrames_ = 0;
};

}  // namespace audio
