/*
 * Builds sound clips, either complete at once or with a known length and samples to follow.
 * CreatePending reuses Create for its checks and then marks the clip unfilled; Fill later stores
 * the samples and publishes them through filled_, which samples() consults before giving them out.
 */
#include "platform/engine/AudioClip.h"

#include "platform/engine/Console.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    auto clip = std::make_shared<AudioClip>(std::move(name), 0.0f);
    if (channels <= 0 || frequency <= 0) {
        Console::Error("audio clip \"" + clip->name_ + "\": " + std::to_string(channels) + " channels at " +
                       std::to_string(frequency) + " Hz cannot play; the clip is left empty");
        return clip;
    }
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // The integer division counts whole frames: 5 samples on 2 channels make 2 frames. It must run
    // before samples is moved from.
    clip->length_ = static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, size_t frames, int channels, int frequency) {
    auto clip = Create(std::move(name), {}, channels, frequency);
    // A refused clip keeps the defaults 1 and 44100, which cannot equal the zero or negative value
    // that was refused, so a mismatch shows the refusal.
    if (clip->frequency_ != frequency || clip->channels_ != channels) return clip;  // refused above
    clip->length_ = static_cast<float>(frames) / static_cast<float>(frequency);
    clip->pendingFrames_ = frames;
    clip->filled_.store(false, std::memory_order_release);
    return clip;
}

bool AudioClip::Fill(std::vector<float> samples) {
    if (filled() || filling_.exchange(true)) {
        Console::Error("audio clip \"" + name_ + "\" already has its samples");
        return false;
    }
    if (samples.size() != pendingFrames_ * static_cast<size_t>(channels_)) {
        Console::Error("audio clip \"" + name_ + "\": " + std::to_string(samples.size()) + " samples given for " +
                       std::to_string(pendingFrames_) + " frames; the clip stays silent");
        return false;
    }
    samples_ = std::move(samples);
    // The release store pairs with the acquire load in filled(), so a thread that sees true also
    // sees the complete samples_.
    filled_.store(true, std::memory_order_release);
    return true;
}

const std::vector<float>& AudioClip::samples() const {
    static const std::vector<float> kNone;
    return filled() ? samples_ : kNone;
}

}  // namespace engine
