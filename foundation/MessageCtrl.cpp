/*
 * Shows and hides a popup that registers itself in Start as the current instance, which the static
 * ShowMessage then looks up. The scene parts are optional, and each is tested before use.
 */
#include "foundation/MessageCtrl.h"

#include "foundation/Log.h"
#include "platform/engine/Engine.h"

void MessageCtrl::ShowMessage(const std::string& content) {
    MessageCtrl* popup = s_Instance.valid() ? s_Instance.get() : nullptr;
    if (!popup) {
        Log::printc("MessageCtrl: no popup to show", content);
        return;
    }
    if (popup->mainPart) popup->mainPart->SetActive(true);
    if (popup->contentText) popup->contentText->text = content;
}

void MessageCtrl::Close() {
    if (s_PlayButtonClick) s_PlayButtonClick();
    if (mainPart) mainPart->SetActive(false);
}

void MessageCtrl::Start() {
    s_Instance = this;
    if (closeBtn) mCloseListener = closeBtn->onClick.AddListener([this] { Close(); });
}

void MessageCtrl::OnDestroy() {
    // A popup started later may have taken over the registration, which must then stay.
    if (s_Instance.get() == this) s_Instance = nullptr;
    if (mCloseListener != 0 && closeBtn.get()) closeBtn->onClick.RemoveListener(mCloseListener);
    mCloseListener = 0;
}

void MessageCtrl::RemapReferences(const engine::CloneMap& map) {
    mainPart = map.Map(mainPart);
    contentText = map.Map(contentText);
    closeBtn = map.Map(closeBtn);
    // The listener number belongs to the source's button, so the clone starts with none until its
    // own Start.
    mCloseListener = 0;
}
