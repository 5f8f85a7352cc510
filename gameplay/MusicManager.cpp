/*
 * Applies the saved switch at start by setting the volume, so the source is muted rather than
 * stopped. SetState does not save the choice.
 */
#include "gameplay/MusicManager.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"

void MusicManager::Start() {
    s_Instance = this;
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // The default of 1 turns music on when nothing is saved.
    SetState(engine::Prefs::GetInt(kMusicStateKey, 1) == 1);
}

void MusicManager::OnDestroy() {
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void MusicManager::SetState(bool bOpen) {
    if (audioSource) audioSource->SetVolume(bOpen ? 1.0f : 0.0f);
}
