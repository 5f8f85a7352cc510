#pragma once
// A sound: a name, a length, and optionally its samples (interleaved floats in -1..1)
// for an audio back-end to play. Clips are shared through shared pointers.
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

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    float length_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> samples_;
};

}  // namespace engine
