#pragma once
// The game's one-line message popup ("You need more keys"): ShowMessage shows it with a
// text, its close button hides it. The popup's parts are set in the scene.
//
// Closing plays the button-click sound through s_PlayButtonClick, which the sound
// manager sets when it starts (and clears when it goes); without one, closing is silent.
#include <functional>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

class MessageCtrl : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::GameObject> mainPart;  // the popup's root object
    engine::Handle<engine::Text> contentText;
    engine::Handle<engine::Button> closeBtn;

    // Plays the sound manager's button-click sound.
    static inline std::function<void()> s_PlayButtonClick;

    // The popup that started last and is still there, or null.
    static MessageCtrl* Instance() { return s_Instance.get(); }

    // Shows the popup with `content`. Before any popup has started there is nothing to
    // show: a debug line says so.
    static void ShowMessage(const std::string& content);

    // Plays the click sound (when there is a sound manager) and hides the popup.
    void Close();

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<MessageCtrl> s_Instance;
    int mCloseListener = 0;
};
