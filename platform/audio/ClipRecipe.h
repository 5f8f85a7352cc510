#pragma once
// A sound described before it is made: the same building blocks as ClipSynth (tones,
// noise, sequences, layers, the music loop), but its length is known at once and its
// samples are synthesised only when asked. A run that opens no sound device gets clips
// of the right names and lengths without paying for their samples.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/ClipSynth.h"

namespace audio {

class ClipRecipe {
public:
    // No sound: the start of a sequence.
    ClipRecipe() : make_([] { return ClipSynth::Samples{}; }) {}
    static ClipRecipe Tone(const ToneDef& def);
    static ClipRecipe Noise(const NoiseDef& def);
    static ClipRecipe MusicLoop(const MusicDef& def);
    // `second` after `first`.
    static ClipRecipe Then(const ClipRecipe& first, const ClipRecipe& second);
    // `top` added onto `bottom`, starting `offsetSeconds` in.
    static ClipRecipe Over(const ClipRecipe& bottom, const ClipRecipe& top, float offsetSeconds = 0);

    // Samples at ClipSynth::kFrequency, one channel; exactly what Synthesise() makes.
    size_t sampleCount() const { return count_; }
    ClipSynth::Samples Synthesise() const;

    // A clip of this length with no samples yet (see AudioClip::Fill and FillClip).
    std::shared_ptr<engine::AudioClip> PendingClip(std::string name) const;
    // Synthesises the samples and hands them to a clip made by PendingClip, scaled as
    // ClipSynth::Clip scales them. Any thread.
    void FillClip(engine::AudioClip& clip) const;

private:
    ClipRecipe(size_t count, std::function<ClipSynth::Samples()> make) : count_(count), make_(std::move(make)) {}

    size_t count_ = 0;
    std::function<ClipSynth::Samples()> make_;
};

}  // namespace audio
