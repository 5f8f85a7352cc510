/*
 * Tracks playback as positions in seconds, which a back-end reads through the registry. Play() and
 * PlayOneShot() number each accepted play through Record(); Update() then moves the positions on
 * and drops what has run out. Both constructors register the source and the destructor removes it,
 * so the registry's raw pointers do not outlive their objects.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

// The playing state, voices, history and counters keep their defaults, and the copy has to
// register itself.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      outputMixer(other.outputMixer),
      outputGroup(other.outputGroup),
      volume_(other.volume_) {
    Registry().push_back(this);
}

AudioSource::~AudioSource() { std::erase(Registry(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

// NaN fails the comparison and becomes 0.
void AudioSource::SetVolume(float volume) { volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

void AudioSource::Record(const std::string& clipName, float volume, bool oneShot) {
    ++sequence_;
    history_.push_back({sequence_, clipName, volume, oneShot, gameObject().engine().time()});
    while (history_.size() > kHistoryLimit) history_.pop_front();
}

void AudioSource::Play() {
    if (!clip) {
        Console::Warning("audio source on \"" + name() + "\" has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Console::Warning("audio source on \"" + name() + "\" is disabled; \"" + clip->name() + "\" not played");
        return;
    }
    playing_ = true;
    position_ = 0;
    Record(clip->name(), volume_, false);
    // Has to follow Record(), which raises sequence_. One-shots raise sequence_ too but leave this
    // value alone, so it changes just when the own clip starts again.
    clipPlaySequence_ = sequence_;
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
    voices_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Console::Warning("audio source on \"" + name() + "\": one-shot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Console::Warning("audio source on \"" + name() + "\" is disabled; \"" + oneShot->name() + "\" not played");
        return;
    }
    // Recorded before the move below empties oneShot. The record holds the product (volume 0.5 and
    // scale 0.5 give 0.25), while the voice keeps the bare scale and shares the record's number.
    Record(oneShot->name(), volume_ * volumeScale, true);
    voices_.push_back({std::move(oneShot), volumeScale, 0, sequence_});
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0;
    return volume_ * (outputMixer ? outputMixer->GroupGain(outputGroup) : 1.0f);
}

// Runs at every enabling, not just the first; as OnDisable() stops playback, the clip starts from
// the beginning again.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    const float step = static_cast<float>(gameObject().engine().unscaledDeltaTime());
    if (playing_ && clip) {
        position_ += step;
        if (position_ >= clip->length()) {
            if (loop && clip->length() > 0) {
                // Keeps the overshoot so that loops stay in time: a 1 second clip at 1.05 goes on
                // at 0.05. The length test above keeps a zero length out of fmod, which would give
                // NaN.
                position_ = std::fmod(position_, clip->length());
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (Voice& voice : voices_) voice.position += step;
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.clip->length(); });
}

}  // namespace engine
