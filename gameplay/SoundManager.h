#pragma once
// Plays the game's short sound effects as overlapping one-shots on one audio source,
// and carries the mixer that the sound switches drive.
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "gameplay/SoundEffectClips.h"
#include "platform/engine/Object.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine

// The clips (SoundEffectClips' fields) are handed over by the scene.
class SoundManager : public Singleton<SoundManager>, public SoundEffectClips {
public:
    static constexpr const char* kSoundStateKey = "SoundState";

    std::shared_ptr<engine::AudioMixer> mainMixer;
    engine::Handle<engine::AudioSource> audioSource;

    void Start() override;

    // Volume 1 (on) or 0 (off) on the effects source.
    void SetSoundState(bool bOpen);

    void PropHit();
    void Bonus();
    void StageComplete();
    void LevelComplete();
    void Lost();
    void Confetti();
    void PlayBtnClick();
    void PlayBrokenPig();
    void PlayGameFail();
    void PlayOpenBox();
    void PlayPushGold();
    void PlayUnlock();
    void PlayFlyCoin();
    void PlayTreasureBox();

private:
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
};
