/*
 * Builds two money bars, each with a cash and a coin counter: one for the game scene and one for
 * the lucky draw. BuildCounter makes a counter and hands back its button and text, which the
 * builders store in the panel component that drives them. The game panel also gets two hidden fly
 * effects, each with a tween aimed at its counter, so the counters must be built first. The
 * lucky-draw panel gets a single hidden coin effect with looping particles and no tween. Questions
 * about other systems go through callbacks that look up the instance at each call.
 */
#include "scenes/MoneyPanels.h"

#include <string>

#include "core/GameManager.h"
#include "economy/LDMoneyPanel.h"
#include "economy/MoneyPanel.h"
#include "gameplay/SoundManager.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Text.h"
#include "platform/engine/TransformTween.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// The strip above the level counters.
constexpr Vector2 kPanelPosition{0, 905};
constexpr Vector2 kPanelSize{1000, 80};
constexpr Vector2 kCounterSize{360, 80};
// Counters 360 wide at ±200 cover 20 to 380 on either side, which leaves a gap of 40 between them.
constexpr float kCounterX = 200;
constexpr float kIconSize = 70;
constexpr int kFontSize = 46;
// Where an effect starts when the caller gives no position: the middle of the screen.
constexpr Vector2 kEffectHome{0, -905};

// What a panel needs from a finished counter; the pointers refer to components on the counter's
// objects and own nothing.
struct Counter {
    engine::Button* button;
    engine::Text* text;
};

Counter BuildCounter(GameObject& panel, const std::string& name, float x, const std::string& icon,
                     const std::string& textName) {
    GameObject& object = Widget(panel, name, {x, 0}, kCounterSize);
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0.1f, 0.1f, 0.15f, 0.7f};
    Dress(image, "hud_backing");
    auto& button = object.AddComponent<engine::Button>();
    // The icon's centre is -180 + 35 + 8 = -137, so it covers -172 to -102, 8 in from the left
    // edge.
    GameObject& iconObject =
        Widget(object, name + " Icon", {-kCounterSize.x / 2 + kIconSize / 2 + 8, 0}, {kIconSize, kIconSize});
    auto& iconImage = iconObject.AddComponent<engine::Image>();
    // The icon lies over the button and must not take its taps.
    iconImage.raycastTarget = false;
    // Any icon other than "icon_cash" gets the gold colour. BuildFlyEffect makes the same choice,
    // so a new currency needs a change in both.
    iconImage.color = icon == "icon_cash" ? engine::Color{0.3f, 0.8f, 0.3f, 1} : engine::Color{1, 0.8f, 0.2f, 1};
    Dress(iconImage, icon);
    // Centred at 35 and 266 wide, the text covers -98 to 168: it starts 4 after the icon and ends
    // 12 before the right edge. It stays empty until the panel writes an amount.
    engine::Text& text =
        Label(object, textName, {kIconSize / 2, 0}, {kCounterSize.x - kIconSize - 24, 70}, "", kFontSize);
    return {&button, &text};
}

// A hidden effect: an icon that flies from where the effect starts to the counter.
GameObject& BuildFlyEffect(GameObject& root, const std::string& name, const std::string& icon,
                           engine::GameObject& counter) {
    // The outer object marks the starting point, and the icon inside it carries the tween. The
    // start can thus be moved without touching the flight. The home position undoes the panel's
    // own offset: 905 - 905 = 0, so a change to kPanelPosition needs one in kEffectHome too.
    GameObject& effect = Widget(root, name, kEffectHome, {kIconSize, kIconSize});
    GameObject& iconObject = Widget(effect, name + " Icon", {0, 0}, {kIconSize, kIconSize});
    auto& image = iconObject.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.color = icon == "icon_cash" ? engine::Color{0.3f, 0.8f, 0.3f, 1} : engine::Color{1, 0.8f, 0.2f, 1};
    Dress(image, icon);
    auto& motion = iconObject.AddComponent<engine::TransformTween>();
    motion.target = &counter;
    motion.seconds = 0.8f;
    effect.SetActive(false);
    return effect;
}

}  // namespace

MoneyPanel& BuildMoneyPanel(GameObject& canvas) {
    GameObject& panel = Widget(canvas, kMoneyPanelName, kPanelPosition, kPanelSize);
    auto& money = panel.AddComponent<MoneyPanel>();
    // Stays silent while there is no sound manager, so the panel can be built before one exists.
    money.playFlySound = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayFlyCoin();
    };
    // Without a game manager the answer is false, meaning no level is playing.
    money.isLevelPlaying = [] { return GameManager::instance && GameManager::instance->IsStartGame(); };
    const Counter cash = BuildCounter(panel, kMoneyButtonName, -kCounterX, "icon_cash", "Money Text");
    const Counter coin = BuildCounter(panel, kCoinButtonName, kCounterX, "icon_coin", "Coin Text");
    money.moneyBtn = cash.button;
    money.moneyText = cash.text;
    money.coinBtn = coin.button;
    money.coinText = coin.text;
    // Sits at the panel's own centre, so kEffectHome means the same here as directly under the
    // panel.
    GameObject& effects = Widget(panel, "Effect Root", {0, 0}, kPanelSize);
    money.effectRoot = &effects;
    money.flyCloneEffect = &BuildFlyEffect(effects, "Fly Cash", "icon_cash", cash.button->gameObject());
    money.flyCloneEffect3 = &BuildFlyEffect(effects, "Fly Coin", "icon_coin", coin.button->gameObject());
    return money;
}

LDMoneyPanel& BuildLDMoneyPanel(GameObject& canvas) {
    GameObject& panel = Widget(canvas, kLDMoneyPanelName, kPanelPosition, kPanelSize);
    auto& money = panel.AddComponent<LDMoneyPanel>();
    money.isSpinning = [] { return LuckyDrawMenu::sInstance && LuckyDrawMenu::sInstance->IsInSpining(); };
    // The lucky draw's Home button holds the top left corner, so the counters stand right of it.
    constexpr float kClearOfHome = 110;
    // The shift puts cash at -90 (-270 to 90) and coin at 310 (130 to 490), still inside the
    // panel's half width of 500.
    const Counter cash =
        BuildCounter(panel, "LD Money Button", -kCounterX + kClearOfHome, "icon_cash", "LD Money Text");
    const Counter coin = BuildCounter(panel, "LD Coin Button", kCounterX + kClearOfHome, "icon_coin", "LD Coin Text");
    money.moneyBtn = cash.button;
    money.moneyText = cash.text;
    money.coinBtn = coin.button;
    money.coinText = coin.text;
    GameObject& effect = Widget(panel, "LD Fly Effect", kEffectHome, {kIconSize, kIconSize});
    // The panel's motion ends the effect, not the particles' lifetime.
    auto& particles = effect.AddComponent<engine::ParticleEffect>();
    // Looping keeps the particles going however long the flight takes.
    particles.loop = true;
    particles.stopAction = engine::ParticleEffect::StopAction::None;
    auto& image = effect.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.color = {1, 0.8f, 0.2f, 1};
    Dress(image, "icon_coin");
    effect.SetActive(false);
    money.flyCloneEffect = &effect;
    return money;
}

}  // namespace scenes
