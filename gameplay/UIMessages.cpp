/*
 * Publishes itself as the shared instance and clears that only while it is still its own, so a
 * replaced copy cannot unregister its successor.
 */
#include "gameplay/UIMessages.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Text.h"

void UIMessages::Awake() { instance = this; }

void UIMessages::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIMessages::ShowMessage(const std::string& message) {
    if (messageText) messageText->text = message;
    if (anim) anim->SetTrigger("Show");
}
