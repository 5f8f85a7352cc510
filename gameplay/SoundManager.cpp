/*
 * Sends each named effect through PlayOneShot, which skips a clip or source that is not set, so
 * callers need not check for one. Start reads the stored state, and SetSoundState turns it into a
 * volume without storing it. Muting works by volume alone, so effects are played without asking
 * whether sound is on.
 */
#include "gameplay/SoundManager.h"

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Prefs.h"

// With nothing stored, the default of 1 leaves sound on; a stored value other than 1 mutes it.
void SoundManager::Start() { SetSoundState(engine::Prefs::GetInt(kSoundStateKey, 1) == 1); }

void SoundManager::SetSoundState(bool bOpen) {
    if (audioSource) audioSource->SetVolume(bOpen ? 1.0f : 0.0f);
}

void SoundManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    // A silenced source still plays, so turning sound on affects the next effect at once.
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void SoundManager::PropHit() { PlayOneShot(propsHitSound); }
void SoundManager::Bonus() { PlayOneShot(bonusSound); }
void SoundManager::StageComplete() { PlayOneShot(stageCompleteSound); }
void SoundManager::LevelComplete() { PlayOneShot(levelCompleteSound); }
void SoundManager::Lost() { PlayOneShot(lostSound); }
void SoundManager::Confetti() { PlayOneShot(confettiSound); }
void SoundManager::PlayBtnClick() { PlayOneShot(btnClickSound); }
void SoundManager::PlayBrokenPig() { PlayOneShot(brokenPigSound); }
void SoundManager::PlayGameFail() { PlayOneShot(failGameSound); }
void SoundManager::PlayOpenBox() { PlayOneShot(openBoxSound); }
void SoundManager::PlayPushGold() { PlayOneShot(pushGoldSound); }
void SoundManager::PlayUnlock() { PlayOneShot(unlockSound); }
void SoundManager::PlayFlyCoin() { PlayOneShot(coinFly); }
void SoundManager::PlayTreasureBox() { PlayOneShot(treasureBox); }
