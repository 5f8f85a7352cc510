/*
 * Builds the whole lucky-draw scene under one canvas and hands its parts to the LuckyDrawMenu
 * component. Later siblings draw over earlier ones, so the build order is the layering: backdrop,
 * menu, money panel, reward panel, then the message popup. Inside the menu the three pages come
 * first, and the tab bar and home button lie over them. The builder attaches no click handlers
 * itself; it only fills in the button fields of the menu.
 */
#include "scenes/LuckyDrawScene.h"
#include "scenes/MessagePopup.h"

#include <string>

#include "economy/LDGetRewardPanel.h"
#include "economy/LDMoneyPanel.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/LuckyDrawPanels.h"
#include "scenes/MoneyPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "scenes/ScratchCardsPage.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kBarHeight = 220;
// Positions are measured from the canvas centre, and this is the bar's own centre, which puts its
// lower edge on the bottom of the canvas. For a canvas 1920 high it would be -960 + 110 = -850.
constexpr float kBarY = -engine::Canvas::kReferenceHeight / 2 + kBarHeight / 2;
const engine::Color kBackdrop{0.16f, 0.10f, 0.30f, 1};
const engine::Color kBar{0.10f, 0.06f, 0.20f, 1};
const engine::Color kMarker{1.0f, 0.78f, 0.20f, 1};

// Makes one tab as tall as the bar, with x measured from the bar's centre. The tab gets its own
// animator for "BtnAnimation", separate from the bar's.
engine::Button& Tab(GameObject& bar, const std::string& name, float x, const std::string& text) {
    GameObject& object = Widget(bar, name, {x, 0}, {360, kBarHeight});
    auto& image = object.AddComponent<engine::Image>();
    image.color = {1, 1, 1, 0.06f};  // a faint tile, so the tab reads as a button
    auto& button = object.AddComponent<engine::Button>();
    Label(object, name + " Text", {0, 0}, {340, 120}, text, 54);
    TriggerAnimator(object, {"BtnAnimation"});
    return button;
}

}  // namespace

void BuildLuckyDrawScene(engine::Engine& engine) {
    GameObject& canvas = engine.CreateObject(kLuckyDrawCanvasName);
    canvas.AddComponent<engine::RectTransform>().SetSizeDelta(
        {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    canvas.AddComponent<engine::Canvas>();
    GameObject& backdrop = engine.CreateObject("Backdrop", &canvas.transform());
    Stretch(backdrop);
    backdrop.AddComponent<engine::Image>().color = kBackdrop;

    // The menu holds the pages, so they are found under it by path.
    GameObject& menuObject = engine.CreateObject("Lucky Draw Menu", &canvas.transform());
    Stretch(menuObject);
    auto* menu = &menuObject.AddComponent<LuckyDrawMenu>();
    menu->lhjGamePanel = &BuildSlotMachinePage(menuObject);
    menu->zzpGamePanel = &BuildPrizeWheelPage(menuObject);
    menu->ggkGamePanel = &BuildScratchCardsPage(menuObject);

    // Built after the pages, so the bar stays visible and tappable over whichever page is open.
    GameObject& bar = Widget(menuObject, "Bottom Part", {0, kBarY}, {engine::Canvas::kReferenceWidth, kBarHeight});
    bar.AddComponent<engine::Image>().color = kBar;
    menu->bottomPart = &bar;
    menu->bottomSelAni = &TriggerAnimator(bar, {"BottomPart"});
    // A strip as wide as a tab along the bar's bottom edge: its centre is at -110 + 12 = -98, so
    // it covers -110 to -86. It starts under the middle tab.
    GameObject& marker = Widget(bar, "Selection", {0, -kBarHeight / 2 + 12}, {360, 24});
    auto& markerImage = marker.AddComponent<engine::Image>();
    markerImage.color = kMarker;
    markerImage.raycastTarget = false;
    menu->selPartObj = &marker;
    // Tabs are 360 wide and 360 apart, so they touch at -180 and 180, which is where the two split
    // lines go. A change to the tab width has to be carried to the splits and the marker too.
    menu->lhjBtn = &Tab(bar, "Slot Tab", -360, "Slots");
    menu->zzpBtn = &Tab(bar, "Wheel Tab", 0, "Wheel");
    menu->ggkBtn = &Tab(bar, "Scratch Tab", 360, "Scratch");
    // The name also decides which menu field receives the split. If "Left Split" is renamed here
    // but not in the comparison below, both lines are stored in rightSplitObj and leftSplitObj is
    // never set.
    for (auto [name, x] : {std::pair{"Left Split", -180.0f}, std::pair{"Right Split", 180.0f}}) {
        GameObject& split = Widget(bar, name, {x, 0}, {6, kBarHeight - 60});
        auto& image = split.AddComponent<engine::Image>();
        image.color = {1, 1, 1, 0.3f};
        // The splits are made after the tabs and lie across their edges, so as tap targets they
        // would swallow taps on the seams.
        image.raycastTarget = false;
        (std::string(name) == "Left Split" ? menu->leftSplitObj : menu->rightSplitObj) = &split;
    }

    GameObject& home = Widget(menuObject, kLuckyDrawHomeButtonName, {-400, 830}, {200, 160});
    auto& homeImage = home.AddComponent<engine::Image>();
    homeImage.color = {0.2f, 0.6f, 0.9f, 1};
    auto& homeButton = home.AddComponent<engine::Button>();
    DressButton(homeButton, homeImage, "blue");
    Label(home, "Home Text", {0, 0}, {190, 120}, "Home", 52);
    menu->homeBtn = &homeButton;

    LDMoneyPanel& money = BuildLDMoneyPanel(canvas);
    // The money panel hangs from the canvas, not from the menu, and keeps this callback. The
    // handle lets the callback notice that the menu is gone and answer "not spinning" instead of
    // reaching through a dead pointer.
    engine::Handle<LuckyDrawMenu> menuHandle(menu);
    money.isSpinning = [menuHandle] { return menuHandle.valid() && menuHandle->IsInSpining(); };
    BuildLuckyDrawResources(canvas);
    // Comes after the money panel so that an open reward covers it.
    menu->getRewardPanel = &BuildLuckyDrawRewardPanel(canvas);
    // A video-gated play or unlock with no video ready says so here too.
    BuildMessagePopup(canvas);  // above every panel
}

}  // namespace scenes
