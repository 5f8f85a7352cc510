// The main menu's layout. The band across the lower middle of the screen (where a
// finger starts play and steers) holds no entrance, so a drag there always reaches the
// touch area.
#include <string>

#include "core/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/CrossPromotionPanel.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "ui/MainMenu.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr engine::Color kBlue{0.24f, 0.55f, 1, 1};
constexpr engine::Color kGold{1, 0.78f, 0.16f, 1};
constexpr engine::Color kGreen{0.24f, 0.78f, 0.38f, 1};
constexpr engine::Color kPurple{0.61f, 0.42f, 1, 1};
constexpr engine::Color kPink{1, 0.61f, 0.75f, 1};
constexpr float kColumnX = 430;
constexpr float kBottomRowY = -570;  // captions clear of the terms link, both clear of the banner

void BuildTiliBar(GameObject& menuPanel, GameObject& content, MainMenu& menu) {
    GameObject& bar = Widget(content, "Tili Bar", {-380, 770}, MainMenu::kTiliBarFull);
    auto& back = bar.AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.45f};
    back.raycastTarget = false;
    Dress(back, "hud_backing");
    GameObject& icon = Widget(bar, "Tili Icon", {-80, 0}, {60, 60});
    auto& bolt = icon.AddComponent<engine::Image>();
    bolt.raycastTarget = false;
    bolt.color = kGold;
    Dress(bolt, "icon_stamina");
    menu.tiliBar = bar.GetComponent<engine::RectTransform>();
    menu.tiliText = &Label(bar, "Tili Text", {25, 10}, {150, 60}, "30/30", 44);
    menu.refreshTiliText = &Label(bar, "Refresh Tili Text", {25, -32}, {150, 40}, "", 32);
    // The change stays in view while the menu slides out at the start of play.
    // A bolt beside the number says what changed.
    engine::Text& change = Label(menuPanel, "Add Tili", {-190, 770}, {160, 70}, "", 48);
    change.color = kGold;
    GameObject& changeIcon = Widget(change.gameObject(), "Add Tili Icon", {-52, 0}, {44, 44});
    auto& changeBolt = changeIcon.AddComponent<engine::Image>();
    changeBolt.raycastTarget = false;
    changeBolt.color = kGold;
    Dress(changeBolt, "icon_stamina");
    change.gameObject().SetActive(false);
    menu.addTiliAni = &change;
}

}  // namespace

MainMenu& BuildMainMenuPanel(GameObject& canvas, GameManager& game) {
    GameObject& panel = canvas.engine().CreateObject(kMenuPanelName, &canvas.transform());
    Stretch(panel);
    MainMenu& menu = panel.AddComponent<MainMenu>();
    GameObject& content = canvas.engine().CreateObject(kMenuContentName, &panel.transform());
    Stretch(content);
    Label(content, "Title", {0, 500}, {1000, 200}, "Lane Sweep 3D", 110);
    Label(content, "Hint", {0, -455}, {1000, 120}, "Drag to play", 64);

    BuildTiliBar(panel, content, menu);
    menu.settingBtn = &IconButton(content, kSettingButtonName, {kColumnX, 770}, "icon_settings", "Settings", kBlue);

    menu.skinBtn = &IconButton(content, kSkinButtonName, {-kColumnX, 240}, "icon_skins", "Skins", kPurple);
    menu.challengeBtn = &IconButton(content, "Piggy Button", {-kColumnX, 30}, "icon_piggy", "Piggy", kPink);
    menu.helpBtn = &IconButton(content, "Help Button", {-kColumnX, -180}, "icon_help", "Help", kBlue);
    menu.cashOutBtn = &IconButton(content, "Cash Out Button", {kColumnX, 240}, "icon_cash", "Cash out", kGreen);
    menu.ldBtn = &IconButton(content, "Lucky Draw Button", {kColumnX, 30}, "icon_luckydraw", "Lucky draw", kGold);
    menu.helpBtn2 = &IconButton(content, "Help Button 2", {kColumnX, -180}, "icon_help", "Help", kBlue);

    const float step = 210;
    menu.skinBtn2 = &IconButton(content, "Skin Button 2", {-2 * step, kBottomRowY}, "icon_skins", "Skins", kPurple);
    menu.cashOutBtn2 = &IconButton(content, "Cash Out Button 2", {-step, kBottomRowY}, "icon_cash", "Cash out", kGreen);
    menu.ldBtn2 = &IconButton(content, "Lucky Draw Button 2", {0, kBottomRowY}, "icon_luckydraw", "Lucky draw", kGold);
    menu.challengeBtn2 = &IconButton(content, "Piggy Button 2", {step, kBottomRowY}, "icon_piggy", "Tasks", kPink);
    menu.helpBtn3 = &IconButton(content, "Help Button 3", {2 * step, kBottomRowY}, "icon_help", "Rules", kBlue);

    GameObject& terms = Widget(content, "Terms Button", {0, -775}, {420, 50});
    // A faint backing: the link reads as a control, and the UI probe counts it as shown.
    terms.AddComponent<engine::Image>().color = {0, 0, 0, 0.3f};
    menu.termsBtn = &terms.AddComponent<engine::Button>();
    Label(terms, "Terms Button Text", {0, 0}, {420, 50}, "Terms of service", 32);

    // The cross-promotion widget's slot.
    GameObject& recommend = Widget(content, "Recommend", {0, 240}, {500, 300});
    BuildCrossPromotionWidget(recommend);
    recommend.SetActive(false);
    menu.recommendObj = &recommend;

    game.menuPanel = &panel;
    game.menuAnim = &TriggerAnimator(panel, {"Out"}, 0.3f);
    // The menu slides out when play starts: its content is gone at the end of "Out".
    const engine::Handle<GameObject> shown(content);
    game.menuAnim->AddEvent({.stateName = "Out", .normalizedTime = 1, .functionName = "Hidden", .callback = [shown] {
                                 if (shown.valid()) shown->SetActive(false);
                             }});
    return menu;
}

}  // namespace scenes
