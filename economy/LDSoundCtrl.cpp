/*
 * Sends the scene's effects to one audio source and ignores requests while the source or clip is
 * missing. Awake publishes the instance and applies the stored switch, which counts as on until a
 * value is saved.
 */
#include "economy/LDSoundCtrl.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Prefs.h"

void LDSoundCtrl::Awake() {
    sInstance = this;
    SetSoundState(engine::Prefs::GetInt(kSoundStateKey, 1) == 1);
}

void LDSoundCtrl::OnDestroy() {
    if (sInstance.get() == this) sInstance = nullptr;
}

void LDSoundCtrl::SetSoundState(bool bOpen) {
    if (audioSource.valid()) audioSource->SetVolume(bOpen ? 1.0f : 0.0f);
}

void LDSoundCtrl::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioSource.valid() && clip) audioSource->PlayOneShot(clip);
}

void LDSoundCtrl::PlayAsClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!audioSource.valid() || !clip) return;
    audioSource->clip = clip;
    audioSource->Play();
}
