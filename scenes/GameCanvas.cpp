/*
 * Assembles the game's 2D interface on one canvas and hands the widgets to the objects that run
 * them, mainly GameManager. BuildGameCanvas creates the canvas and the touch area, then calls one
 * builder after another, each adding its objects under the canvas. The order of the calls is also
 * the stacking order: the touch area comes first and lies below everything, the message popup
 * comes last and lies on top. Many parts start inactive and are switched on later through the
 * pointers stored in GameManager.
 */
#include "scenes/GameCanvas.h"

#include <string>

#include "core/GameManager.h"
#include "economy/MoneyPanel.h"
#include "economy/TiliPanel.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerControl.h"
#include "gameplay/UIMessages.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/GameOverPanelScene.h"
#include "scenes/MenuPanels.h"
#include "scenes/MessagePopup.h"
#include "scenes/MoneyPanels.h"
#include "scenes/RewardPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/TreasureGridPanel.h"
#include "ui/GameOverPanel.h"
#include "ui/MainMenu.h"
#include "ui/RatingPanel.h"
#include "ui/UnLockCtrl.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr engine::Color kShade{0, 0, 0, 0.6f};

// A panel over the whole screen that keeps the pointer from the touch area below.
GameObject& Panel(GameObject& canvas, const std::string& name, bool blocking) {
    GameObject& panel = canvas.engine().CreateObject(name, &canvas.transform());
    Stretch(panel);
    // The image is what catches the pointer, so only a blocking panel gets one. Without it, drags
    // go through to the touch area.
    if (blocking) panel.AddComponent<engine::Image>().color = kShade;
    panel.SetActive(false);
    return panel;
}

engine::Button& TextButton(GameObject& parent, const std::string& name, Vector2 position, const std::string& text) {
    GameObject& object = Widget(parent, name, position, {520, 160});
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0.2f, 0.7f, 0.3f, 1};
    auto& button = object.AddComponent<engine::Button>();
    DressButton(button, image, "green");
    Label(object, name + " Text", {0, 0}, {500, 140}, text, 56);
    return button;
}

// Builds what is seen during a run: level numbers, stage bars, score, keys, money and treasure
// effects. The panel is not blocking, because the player steers by dragging underneath it.
void BuildInGamePanel(GameObject& canvas, GameManager& game) {
    GameObject& panel = Panel(canvas, "Game Panel", false);
    game.gamePanel = &panel;
    game.currentLevelText = &Label(panel, "Current Level", {-380, 820}, {140, 100}, "1", 60);
    game.nextLevelText = &Label(panel, "Next Level", {380, 820}, {140, 100}, "2", 60);
    game.curLvlAnim = &TriggerAnimator(game.currentLevelText->gameObject(), {"Change"});
    game.nextLvlAnim = &TriggerAnimator(game.nextLevelText->gameObject(), {"Change"});
    // Bars are 170 wide and 200 apart, starting at x = -200, so three of them (-200, 0, 200) are
    // centred. Another count would need a new starting point.
    for (int i = 0; i < GameManager::kStageCount; ++i) {
        GameObject& stage =
            Widget(panel, "Stage " + std::to_string(i + 1), {-200.0f + 200.0f * static_cast<float>(i), 820}, {170, 40});
        auto& image = stage.AddComponent<engine::Image>();
        // Off, so that a drag begun on a bar still reaches the touch area.
        image.raycastTarget = false;
        Dress(image, "bar_stage");
        // The image and its animator are added in the same pass, so both lists share the stage's
        // index.
        game.stageProgress.emplace_back(&image);
        game.stageAnims.emplace_back(&TriggerAnimator(stage, {"Change"}));
    }
    game.scoreText = &Label(panel, "Score", {0, 700}, {400, 100}, "0", 72);
    game.scoreAnim = &TriggerAnimator(game.scoreText->gameObject(), {"Change"});

    BuildKeyDisplay(panel, game);

    GameObject& money = Widget(panel, "Level Money", {0, 300}, {600, 140});
    game.levelMoneyText = &Label(money, "Level Money Text", {0, 0}, {600, 140}, "", 72);
    // Hidden until there is an amount to show. The text pointer stored above stays valid while its
    // parent is inactive.
    money.SetActive(false);
    game.levelMoneyObj = &money;

    GameObject& treasure = Widget(panel, "Treasure Effect", {0, 420}, {600, 140});
    game.treasureEffectAni = &TriggerAnimator(treasure, {"Show"});
    Label(treasure, "Treasure Amount", {0, 0}, {500, 140}, "", 72);
    GameObject& icon = Widget(treasure, "Treasure Icon", {-300, 0}, {100, 100});
    icon.AddComponent<engine::Image>().raycastTarget = false;
    treasure.SetActive(false);
    // Starts from the asset sprites, then replaces entry 0 (cash) and entry 1 (coin) where art is
    // found; a missing picture leaves the asset sprite in place. The entries are indexed
    // unchecked, so the asset list needs at least two.
    game.treasureEffectSprs = Assets().treasureEffectSprites;
    for (auto [index, name] : {std::pair{0, "icon_cash"}, std::pair{1, "icon_coin"}}) {
        if (auto sprite = Art(name)) game.treasureEffectSprs[static_cast<size_t>(index)] = sprite;
    }

    // Above the near gate's counter, below the score.
    GameObject& messages = Widget(canvas, "UI Messages", {0, 470}, {900, 160});
    // The messages hang on the canvas and not on the game panel, so hiding that panel does not
    // hide them.
    auto& ui = messages.AddComponent<UIMessages>();
    ui.messageText = &Label(messages, "Message", {0, 0}, {900, 160}, "", 80);
    ui.anim = &TriggerAnimator(messages, {"Show"}, 1.0f);
    // The message shows for the length of its state, then clears.
    const engine::Handle<engine::Text> message(ui.messageText);
    // The callback holds a handle and tests it, because the animator's event could fire after the
    // text has been destroyed.
    ui.anim->AddEvent({.stateName = "Show", .normalizedTime = 1, .functionName = "Clear", .callback = [message] {
                           if (message.valid()) message->text.clear();
                       }});
}

void BuildPanels(GameObject& canvas, GameManager& game) {
    // Only a hint: it gets a label but no Button component, and starts hidden.
    GameObject& start = Widget(canvas, "Start Button", {0, -500}, {700, 160});
    Label(start, "Start Hint", {0, 0}, {700, 160}, "Drag to go", 64);
    start.SetActive(false);
    game.startButton = &start;

    GameObject& special = Widget(canvas, "Special Level", {0, 500}, {760, 150});
    auto& ribbon = special.AddComponent<engine::Image>();
    ribbon.color = engine::Color::Clear();
    ribbon.raycastTarget = false;
    Dress(ribbon, "panel_ribbon");
    Label(special, "Special Level Text", {0, 10}, {700, 140}, "Bonus level!", 72);
    special.SetActive(false);
    game.specialLevelObj = &special;

    BuildGameOverPanel(canvas, game);
    // Captured by value in the warning's listener below, which does nothing if the game manager is
    // gone when the button is clicked.
    engine::Handle<GameManager> flow(&game);

    BuildUnlockPanel(canvas, game);

    BuildOpenBoxPanel(canvas, game);
    // Blocking, so the game underneath gets no drags while the warning is up.
    GameObject& warning = Panel(canvas, "Warning", true);
    Label(warning, "Warning Text", {0, 200}, {900, 300}, "Come back tomorrow!", 64);
    TextButton(warning, kWarningCloseButtonName, {0, -545}, "OK").onClick.AddListener([flow] {
        if (flow) flow->OnCloseWarning();
    });
    game.warningObj = &warning;
    BuildTiliPanel(canvas, game);
    BuildRatingPanel(canvas, game);
}

}  // namespace

// Expects the game manager and the player to exist already, since it stores pointers to and from
// them. Call order matters here, both for stacking and because some builders need what earlier
// ones return.
void BuildGameCanvas(engine::Engine& engine, GameManager& game, Player& player) {
    GameObject& canvas = engine.CreateObject(kCanvasName);
    canvas.AddComponent<engine::RectTransform>().SetSizeDelta(
        {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    canvas.AddComponent<engine::Canvas>();

    GameObject& touch = engine.CreateObject(kTouchAreaName, &canvas.transform());
    Stretch(touch);
    // Fully transparent, yet needed: the image is what makes the whole screen a target for the
    // pointer.
    touch.AddComponent<engine::Image>().color = engine::Color::Clear();
    auto& control = touch.AddComponent<PlayerControl>();
    // Links the control both ways: it steers this player, and the game manager reaches it through
    // its own pointer.
    control.playerObj = &player;
    game.playerControl = &control;

    // Built before the help, settings, skin and piggy bank panels, which all take the menu it
    // returns.
    MainMenu& menu = BuildMainMenuPanel(canvas, game);

    BuildMoneyPanel(canvas);

    BuildInGamePanel(canvas, game);
    BuildPanels(canvas, game);
    BuildHelpPanel(canvas, menu);
    BuildSettingPanel(canvas, menu);
    BuildSkinPanel(canvas, menu);
    BuildShopPanel(canvas, game);
    BuildPiggyBankPanel(canvas, game, menu);
    BuildFirstRewardPanel(canvas, game);
    BuildMessagePopup(canvas);  // above every panel
}

}  // namespace scenes
