/*
 * Connects the panel's switches and buttons to stored preferences, the running sound and music
 * managers, the mail form and the web pages. BindButtons attaches the handlers and ends in
 * InitToggle, which loads the stored states. From then on a tap flips the toggle first, and its
 * callback copies the new state to the preferences and to the manager, if one exists.
 */
#include "ui/SettingPanel.h"

#include <vector>

#include "gameplay/MusicManager.h"
#include "gameplay/SoundManager.h"
#include "host/OZOUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "ui/MenuLinks.h"
#include "ui/MyToggle.h"

namespace {
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
}

// The listener holds a handle instead of the reference, so a click after the panel is destroyed
// does nothing.
template <class F>
void Bind(const engine::Handle<engine::Button>& button, SettingPanel& panel, F action) {
    if (!button) return;
    const engine::Handle<SettingPanel> self(&panel);
    button->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}
}  // namespace

void SettingPanel::BindButtons() {
    Bind(contactBtn, *this, &SettingPanel::OnClickContackUs);
    Bind(privacyBtn, *this, &SettingPanel::OnClickPrivacy);
    Bind(termBtn, *this, &SettingPanel::OnClickTermsOfUs);
    Bind(closeBtn, *this, &SettingPanel::OnClosePanel);
    InitToggle();
}

void SettingPanel::InitToggle() {
    const engine::Handle<SettingPanel> self(this);
    // Wraps a member function in a callback that checks the panel still exists, as Bind does for
    // buttons.
    const auto callback = [self](void (SettingPanel::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    if (soundToggle) soundToggle->SetCallBack(callback(&SettingPanel::OnUpdateSound));
    if (musicToggle) musicToggle->SetCallBack(callback(&SettingPanel::OnUpdateMusic));
    if (vibrateToggle) vibrateToggle->SetCallBack(callback(&SettingPanel::OnUpdateVibrate));
    if (soundToggle) {
        // A key never written reads as 1, so sound starts on. SetSelected does not run the
        // callback, so loading writes nothing back, and UpdateUI has to be called to show the
        // state.
        soundToggle->SetSelected(engine::Prefs::GetInt(kSoundStateKey, 1) == 1);
        soundToggle->UpdateUI();
    }
    if (musicToggle) {
        musicToggle->SetSelected(engine::Prefs::GetInt(kMusicStateKey, 1) == 1);
        musicToggle->UpdateUI();
    }
}

void SettingPanel::OnUpdateSound() {
    const bool on = soundToggle && soundToggle->IsSeleceted();
    // Stored even when no manager exists; the choice is then still there for the next read of the
    // key.
    engine::Prefs::SetInt(kSoundStateKey, on ? 1 : 0);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundState(on);
}

void SettingPanel::OnUpdateMusic() {
    const bool on = musicToggle && musicToggle->IsSeleceted();
    engine::Prefs::SetInt(kMusicStateKey, on ? 1 : 0);
    if (MusicManager::s_Instance) MusicManager::s_Instance->SetState(on);
}

void SettingPanel::OnClickContackUs() {
    PlayButtonSound();
    OZOUtil::sendEmailWithCustomCommonInfo(MenuLinks::Get().supportEmail, kMailSubject, {}, kSuggestionText, kInfoText);
}

void SettingPanel::OnClickPrivacy() {
    PlayButtonSound();
    engine::Application::OpenURL(MenuLinks::Get().privacyUrl);
}

void SettingPanel::OnClickTermsOfUs() {
    PlayButtonSound();
    engine::Application::OpenURL(MenuLinks::Get().termsUrl);
}

void SettingPanel::OnClosePanel() {
    PlayButtonSound();
    gameObject().SetActive(false);
}
