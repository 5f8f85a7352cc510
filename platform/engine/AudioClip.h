#pragma once
// A sound: a name, a length, and optionally its samples (interleaved floats in -1..1)
// for an audio back-end to play. Clips are shared through shared pointers.
//
// A pending clip knows its length at once and gets its samples later, once, possibly
// from another thread (a synthesiser working off the start path): until then it plays
// as silence, and the game, which sees only names and lengths, runs the same.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip known only by name and length (tests, or a back-end that makes the sound).
    AudioClip(std::string name, float lengthSeconds);
    // A clip of samples; its length follows from them. Bad channel counts or rates give
    // an empty clip and an error on the console.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
    // A clip of `frames` frames whose samples come later through Fill().
    static std::shared_ptr<AudioClip> CreatePending(std::string name, size_t frames, int channels, int frequency);
    // Hands a pending clip its samples; any thread, once. Samples of the wrong size or a
    // second fill are refused with an error on the console (the clip stays as it was).
    bool Fill(std::vector<float> samples);
    bool filled() const { return filled_.load(std::memory_order_acquire); }

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Empty while a pending clip waits for its samples.
    const std::vector<float>& samples() const;

private:
    std::string name_;
    float length_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    size_t pendingFrames_ = 0;
    std::vector<float> samples_;  // written once, before filled_ turns true
    std::atomic<bool> filled_{true};
    std::atomic<bool> filling_{false};  // one Fill() wins
};

}  // namespace engine
