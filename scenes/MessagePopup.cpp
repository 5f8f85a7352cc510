/*
 * Builds the message popup in two layers: a stretched root that stays active and carries the
 * MessageCtrl, and a card inside it that is shown and hidden. The controller finds its card, text
 * and close button through the pointers filled in here.
 */
#include "scenes/MessagePopup.h"

#include "foundation/MessageCtrl.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

void BuildMessagePopup(engine::GameObject& canvas) {
    engine::GameObject& root = canvas.engine().CreateObject("Message Popup", &canvas.transform());
    Stretch(root);
    auto& popup = root.AddComponent<MessageCtrl>();
    engine::GameObject& card = Widget(root, "Message Card", {0, 0}, {880, 460});
    auto& back = card.AddComponent<engine::Image>();
    back.color = {0.12f, 0.13f, 0.2f, 0.95f};
    popup.mainPart = &card;
    popup.contentText = &Label(card, "Message Text", {0, 70}, {820, 260}, "", 60);
    engine::GameObject& close = Widget(card, kMessageCloseButtonName, {0, -150}, {360, 130});
    auto& image = close.AddComponent<engine::Image>();
    image.color = {0.2f, 0.7f, 0.3f, 1};
    auto& button = close.AddComponent<engine::Button>();
    DressButton(button, image, "green");
    Label(close, "Message Close Text", {0, 0}, {340, 120}, "OK", 56);
    popup.closeBtn = &button;
    // Only the card is switched off. Hiding the root instead would also deactivate the object that
    // holds the MessageCtrl.
    card.SetActive(false);
}

}  // namespace scenes
