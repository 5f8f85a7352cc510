/*
 * Pairs a sample count worked out at once with a function that makes the samples later. Each count
 * repeats the rounding ClipSynth uses, so a pending clip has the length its samples will fill. The
 * functions hold copies of their definitions, so a recipe can outlive what it was built from.
 */
#include "platform/audio/ClipRecipe.h"

#include <algorithm>

#include "platform/engine/AudioClip.h"

namespace audio {

ClipRecipe ClipRecipe::Tone(const ToneDef& def) {
    return {ClipSynth::SampleCount(def.seconds), [def] { return ClipSynth::Tone(def); }};
}

ClipRecipe ClipRecipe::Noise(const NoiseDef& def) {
    return {ClipSynth::SampleCount(def.seconds), [def] { return ClipSynth::Noise(def); }};
}

ClipRecipe ClipRecipe::MusicLoop(const MusicDef& def) {
    return {ClipSynth::MusicLoopSampleCount(def), [def] { return ClipSynth::MusicLoop(def); }};
}

ClipRecipe ClipRecipe::Then(const ClipRecipe& first, const ClipRecipe& second) {
    return {first.count_ + second.count_,
            [first = first.make_, second = second.make_] { return ClipSynth::Then(first(), second()); }};
}

ClipRecipe ClipRecipe::Over(const ClipRecipe& bottom, const ClipRecipe& top, float offsetSeconds) {
    // A bottom of 8820 samples and a top of 8820 placed 0.25 seconds in (11025 samples) give
    // 19845.
    const size_t count = std::max(bottom.count_, ClipSynth::SampleCount(offsetSeconds) + top.count_);
    return {count, [bottom = bottom.make_, top = top.make_, offsetSeconds] {
                return ClipSynth::Over(bottom(), top(), offsetSeconds);
            }};
}

// Calling an empty std::function would throw, so it counts as no sound.
ClipSynth::Samples ClipRecipe::Synthesise() const { return make_ ? make_() : ClipSynth::Samples{}; }

std::shared_ptr<engine::AudioClip> ClipRecipe::PendingClip(std::string name) const {
    return engine::AudioClip::CreatePending(std::move(name), count_, 1, ClipSynth::kFrequency);
}

void ClipRecipe::FillClip(engine::AudioClip& clip) const {
    ClipSynth::Samples samples = Synthesise();
    // Scaling comes after all layers are summed, which keeps their balance.
    ClipSynth::ScaleToFit(samples);
    clip.Fill(std::move(samples));
}

}  // namespace audio
