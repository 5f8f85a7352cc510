#pragma once
// A component that plays clips: one clip of its own (Play, Stop, loop) and any number
// of overlapping one-shots. It keeps the playback state an audio back-end mixes from,
// and a record of what was played. Playback time runs on unscaled frame time.
//
// The registry of sources (All) and their state are main-thread only: a back-end reads
// them on the main thread and hands its own buffers to the audio thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class AudioClip;
class AudioMixer;

class AudioSource : public Component {
public:
    static constexpr size_t kHistoryLimit = 256;  // oldest records are dropped

    struct PlayRecord {
        uint64_t sequence = 0;  // counts every play of this source, from 1
        std::string clipName;
        float volume = 0;  // the source volume times the one-shot's scale, at the time
        bool oneShot = false;
        double time = 0;  // game time
    };
    struct Voice {  // a one-shot still sounding
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float position = 0;  // seconds
        uint64_t sequence = 0;
    };

    AudioSource();
    AudioSource(const AudioSource& other);  // the settings, not what is playing
    ~AudioSource() override;

    static const std::vector<AudioSource*>& All();

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;  // still plays, silently
    bool playOnAwake = false;
    std::shared_ptr<AudioMixer> outputMixer;
    std::string outputGroup;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // kept within 0..1

    void Play();
    void Stop();  // the own clip and every one-shot
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // The own clip plays or a one-shot still sounds.
    bool isPlaying() const { return playing_ || !voices_.empty(); }
    float time() const { return position_; }  // of the own clip, seconds
    // The own clip plays; clipPlaySequence() is the play count at its last Play, which
    // tells a restart from a clip that keeps playing.
    bool isClipPlaying() const { return playing_; }
    uint64_t clipPlaySequence() const { return clipPlaySequence_; }
    const std::vector<Voice>& voices() const { return voices_; }
    const std::deque<PlayRecord>& history() const { return history_; }
    uint64_t playCount() const { return sequence_; }
    // The gain a back-end applies: volume, mute and the mixer group's level.
    float EffectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Record(const std::string& clipName, float volume, bool oneShot);

    float volume_ = 1;
    bool playing_ = false;
    float position_ = 0;
    std::vector<Voice> voices_;
    std::deque<PlayRecord> history_;
    uint64_t sequence_ = 0;
    uint64_t clipPlaySequence_ = 0;
};

}  // namespace engine
