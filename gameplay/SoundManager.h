#pragma once
// Plays the game's short sound effects as overlapping one-shots on one audio source,
// and carries the mixer that the sound switches drive.
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/engine/Object.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* kSoundStateKey = "SoundState";

    std::shared_ptr<engine::AudioMixer> mainMixer;
    engine::Handle<engine::AudioSource> audioSource;

    std::shared_ptr<engine::AudioClip> propsHitSound;
    std::shared_ptr<engine::AudioClip> bonusSound;
    std::shared_ptr<engine::AudioClip> stageCompleteSound;
    std::shared_ptr<engine::AudioClip> levelCompleteSound;
    std::shared_ptr<engine::AudioClip> lostSound;
    std::shared_ptr<engine::AudioClip> confettiSound;
    std::shared_ptr<engine::AudioClip> btnClickSound;
    std::shared_ptr<engine::AudioClip> brokenPigSound;
    std::shared_ptr<engine::AudioClip> failGameSound;
    std::shared_ptr<engine::AudioClip> openBoxSound;
    std::shared_ptr<engine::AudioClip> pushGoldSound;
    std::shared_ptr<engine::AudioClip> unlockSound;
    std::shared_ptr<engine::AudioClip> coinFly;
    std::shared_ptr<engine::AudioClip> treasureBox;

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
