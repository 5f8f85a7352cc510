#pragma once
// The settings panel: sound and music switches (persisted, applied at once), the
// support mail, the privacy and terms pages.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
}

class MyToggle;

class SettingPanel : public engine::Component {
public:
    static constexpr const char* kSoundStateKey = "SoundState";
    static constexpr const char* kMusicStateKey = "MusicState";
    static constexpr const char* kMailSubject = "Lane Sweep3D";
    static constexpr const char* kSuggestionText = "My problem / suggestion is: ";
    static constexpr const char* kInfoText = "Please don't delete the important info below!--";

    engine::Handle<MyToggle> soundToggle, musicToggle, vibrateToggle;
    engine::Handle<engine::Button> contactBtn, privacyBtn, termBtn, closeBtn;

    // Wires the buttons and loads the switches; the scene data calls it once.
    void BindButtons();
    void InitToggle();
    void OnUpdateSound();
    void OnUpdateMusic();
    // The vibration switch has no effect.
    void OnUpdateVibrate() {}
    void OnClickContackUs();
    void OnClickPrivacy();
    void OnClickTermsOfUs();
    void OnClosePanel();
};
