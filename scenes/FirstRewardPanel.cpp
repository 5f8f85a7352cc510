// The first-login reward: the welcome amount in the player's currency, the look of the
// install's version (cash for older installs, coins for new ones) and the OK button.
#include "core/GameManager.h"
#include "economy/RewardFirstCtrl.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/MenuKit.h"
#include "scenes/RewardPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

// Makes the picture and note for one look of the gift. Every call uses the same place in the body,
// so two parts shown together would overlap.
engine::GameObject& VersionPart(engine::GameObject& body, const std::string& name, const std::string& icon,
                                const std::string& note) {
    engine::GameObject& part = Widget(body, name, {0, 260}, {820, 300});
    engine::GameObject& picture = Widget(part, name + " Icon", {0, 40}, {220, 220});
    auto& image = picture.AddComponent<engine::Image>();
    // The picture is only for show and lets the pointer through.
    image.raycastTarget = false;
    image.color = {1, 0.78f, 0.16f, 1};
    Dress(image, icon);
    engine::Text& text = Label(part, name + " Note", {0, -120}, {820, 80}, note, 44);
    text.color = engine::Color::White();
    return part;
}

}  // namespace

// The controller sits on the panel itself and is given pointers to widgets inside its body. The
// amount starts empty, to be filled in at run time.
void BuildFirstRewardPanel(engine::GameObject& canvas, GameManager& game) {
    engine::GameObject& panel = FramedPanel(canvas, kFirstRewardPanelName, "Welcome gift", {920, 1260});
    engine::GameObject& body = PanelBody(panel);
    auto& reward = panel.AddComponent<RewardFirstCtrl>();
    engine::GameObject& version1 = VersionPart(body, "Welcome Cash", "icon_cash", "Cash for your first game");
    engine::GameObject& version2 = VersionPart(body, "Welcome Coins", "icon_coin", "Coins worth");
    // Both parts are handed over without being hidden here; showing just one is left to the
    // controller.
    reward.version1Part = &version1;
    reward.version2Part = &version2;
    reward.effectObj = &version1;
    reward.m_MoneyText = &Label(body, "Welcome Amount", {0, -40}, {700, 140}, "", 96);
    reward.m_MoneyText->color = {0.2f, 0.62f, 0.3f, 1};
    Label(body, "Welcome Note", {0, -250}, {820, 80}, "Straight into your account", 44).color = engine::Color::White();
    // No listener is added here: the controller gets the button and has to attach the click
    // itself.
    reward.closeBtn = &MenuButton(body, kFirstRewardOkButtonName, {0, -505}, "OK", "green");
    // This is how the game reaches the panel, to show or hide it.
    game.firstRewardObj = &panel;
}

}  // namespace scenes
