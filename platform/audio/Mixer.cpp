/*
 * Holds the playing voices by key and adds them, resampled to the output rate, into one stereo
 * block at a time. SetVoices rebuilds the set from the caller's list and sets target gains; Render
 * then mixes each voice that has not ended and limits the sum. Position and reached gain stay in
 * the voice, so the next block goes on where the last one stopped.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioClip.h"

namespace audio {

Mixer::Mixer(int outputFrequency) : frequency_(outputFrequency > 0 ? outputFrequency : 44100) {}

void Mixer::SetVoices(const std::vector<WantedVoice>& wanted) {
    std::map<VoiceKey, Playing> next;
    for (const WantedVoice& want : wanted) {
        if (!want.clip || want.clip->samples().empty()) continue;
        auto found = voices_.find(want.key);
        Playing voice;
        if (found != voices_.end()) {
            // A known key keeps its clip, position and ended flag; only target gain and loop are
            // taken from the new request.
            voice = std::move(found->second);
        } else {
            voice.clip = want.clip;
            voice.gain = want.gain;  // a new voice starts at its level
        }
        voice.targetGain = std::max(want.gain, 0.0f);
        voice.loop = want.loop;
        next.insert_or_assign(want.key, std::move(voice));
    }
    voices_ = std::move(next);
}

int Mixer::soundingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& item) { return !item.second.ended; }));
}

void Mixer::Render(float* stereo, int frames) {
    if (frames <= 0) return;
    std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    for (auto& [key, voice] : voices_) {
        if (!voice.ended) Mix(voice, stereo, frames);
        voice.gain = voice.targetGain;
    }
    for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void Mixer::Mix(Playing& voice, float* stereo, int frames) {
    const engine::AudioClip& clip = *voice.clip;
    const std::vector<float>& samples = clip.samples();
    const int channels = clip.channels();
    const auto length = static_cast<double>(samples.size() / static_cast<size_t>(channels));
    if (length <= 0) {
        voice.ended = true;
        return;
    }
    const double step = static_cast<double>(clip.frequency()) / frequency_;
    // From gain 0.2 to 0.6 over 400 frames this is 0.001 a frame. The last frame is one step
    // short, and Render then stores the exact target.
    const float gainStep = (voice.targetGain - voice.gain) / frames;
    float gain = voice.gain;
    double position = voice.position;
    for (int i = 0; i < frames; ++i, gain += gainStep) {
        if (position >= length) {
            if (!voice.loop) {
                voice.ended = true;
                break;
            }
            // The remainder keeps the overshoot: position 100.5 in a clip of 100 frames goes on at
            // 0.5, so the loop holds its pitch.
            position = std::fmod(position, length);
        }
        // Linear interpolation between neighbouring frames; a loop wraps to its start.
        const auto index = static_cast<size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        size_t nextIndex = index + 1;
        if (nextIndex >= static_cast<size_t>(length)) nextIndex = voice.loop ? 0 : index;
        for (int side = 0; side < 2; ++side) {
            // A mono clip feeds both sides from channel 0; channels past the second are not heard.
            const int channel = std::min(side, channels - 1);
            const float a = samples[index * channels + channel];
            const float b = samples[nextIndex * channels + channel];
            stereo[i * 2 + side] += gain * (a + (b - a) * fraction);
        }
        position += step;
    }
    // This may already lie past the end; the next block then wraps it or marks the voice ended.
    voice.position = position;
}

}  // namespace audio
