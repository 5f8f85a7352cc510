#include "platform/engine/AudioClip.h"

#include "platform/engine/Console.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>(std::move(name), 0.0f);
    if (channels <= 0 || frequency <= 0) {
        Console::Error("audio clip \"" + clip->name_ + "\": " + std::to_string(channels) + " channels at " +
                       std::to_string(frequency) + " Hz cannot play; the clip is left empty");
        return clip;
    }
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->length_ = static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
    clip->samples_ = std::move(samples);
    return clip;
}

}  // namespace engine
