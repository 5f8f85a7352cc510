/*
 * Builds the lucky draw's prize wheel page and hands its parts to the SpinWheel component that
 * runs it. The page holds the wheel with a hidden sector pattern, a pointer, two hidden win
 * banners, the spin counter and the spin button. A grey button with a countdown waits hidden on
 * top of the spin button. The page itself is returned switched off, so whoever opens it must
 * activate it.
 */
#include <cmath>
#include <string>

#include "luckydraw/SpinWheel.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/LuckyDrawArt.h"
#include "scenes/LuckyDrawPanels.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr float kWheelY = 150;
// On the page the face measures 1440 * 0.55 = 792 across. Children of the wheel shrink with it:
// 100 units there show as 55.
constexpr float kWheelScale = 0.55f;
constexpr float kWheelSide = 1440;  // the face in the wheel's own units: sectors sit at radius 676
const engine::Color kPage{0.24f, 0.16f, 0.42f, 1};

// Pictures let the pointer through unless `blocks` is set, as it is for the page background and
// the grey button.
engine::Image& Plain(GameObject& object, engine::Color color, bool blocks = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocks;
    return image;
}

// Eases out: fast at first, settling gently on the target.
float EaseOutCubic(float x) { return 1 - std::pow(1 - x, 3.0f); }
// Settles harder than the cubic: halfway through it has covered 0.9375 of the way against 0.875.
// Both give exactly 0 at 0 and 1 at 1, so a spin driven by either ends on its target.
float EaseOutQuart(float x) { return 1 - std::pow(1 - x, 4.0f); }

// Makes a banner centred on the wheel, hidden until a win shows it.
GameObject& WinEffect(GameObject& page, const std::string& name, const std::string& text, engine::Color colour,
                      engine::Vector2 size, int fontSize) {
    GameObject& effect = Widget(page, name, {0, kWheelY}, size);
    Plain(effect, colour);
    Dress(*effect.GetComponent<engine::Image>(), "panel_ribbon");
    Label(effect, name + " Text", {0, 0}, size, text, fontSize);
    effect.SetActive(false);
    return effect;
}

}  // namespace

SpinWheel& BuildPrizeWheelPage(GameObject& menuObject) {
    GameObject& page = Widget(menuObject, kWheelPageName, {0, 120}, {1000, 1300});
    Dress(Plain(page, kPage, true), "panel_frame");
    Label(page, "Wheel Title", {0, 590}, {700, 110}, "Prize wheel", 70);
    const LuckyDrawArt& art = LuckyDrawArt::Get();

    // The wheel turns about its centre; its sectors are its children.
    GameObject& wheel = Widget(page, kWheelName, {0, kWheelY}, {kWheelSide, kWheelSide});
    wheel.transform().SetLocalScale({kWheelScale, kWheelScale, 1});
    Plain(wheel, engine::Color::White()).sprite = art.wheelFace;

    // A pattern for the sectors, kept inactive so that it never shows as a sector itself.
    GameObject& sector = Widget(wheel, "Wheel Sector Template", {0, 0}, {200, 360});
    GameObject& icon = Widget(sector, "Sector Icon", {0, 40}, {120, 120});
    Plain(icon, engine::Color::White());
    // Square, so the upright label has room at every turn of the wheel.
    Label(sector, "Sector Label", {0, 170}, {130, 130}, "", 19);
    sector.SetActive(false);

    // The pointer below the wheel points up at the sector that wins.
    GameObject& pointer = Widget(page, "Wheel Pointer", {0, kWheelY - kWheelSide * kWheelScale / 2 - 10}, {80, 104});
    Plain(pointer, engine::Color::White()).sprite = art.wheelPointer;
    // The half turn makes the art point up. Its centre is at 150 - 396 - 10 = -256, so the tip at
    // -204 reaches 42 into the wheel's square, whose lower edge is at -246.
    pointer.transform().SetLocalEulerAngles({0, 0, 180});

    auto& wheelPanel = page.AddComponent<SpinWheel>();
    wheelPanel.spinningWheelTransform = &wheel;
    wheelPanel.rewardItemObj = &sector;
    // Only the position in the list tells the icons apart: cash is 0, coin is 1.
    wheelPanel.rewardIcon = {art.cashIcon, art.coinIcon};
    wheelPanel.animationCurves = {&EaseOutCubic, &EaseOutQuart};
    wheelPanel.smallRewardEffect =
        &WinEffect(page, kWheelSmallWinName, "You win!", {0.2f, 0.6f, 0.9f, 0.92f}, {640, 170}, 64);
    wheelPanel.bigRewardEffect =
        &WinEffect(page, kWheelBigWinName, "JACKPOT!", {1, 0.75f, 0.1f, 0.95f}, {860, 260}, 110);

    Label(page, "Wheel Spins Caption", {-170, -375}, {400, 80}, "Spins today", 46);
    wheelPanel.useCountText = &Label(page, kWheelUseCountName, {160, -375}, {260, 80}, "10/10", 56);
    // The free and video captions share one spot and are meant to show one at a time, so their
    // objects are stored, ready to be switched.
    wheelPanel.freeText = &Label(page, "Wheel Free Text", {0, -445}, {700, 70}, "Free spin", 42).gameObject();
    wheelPanel.watchAdText =
        &Label(page, "Wheel Video Text", {0, -445}, {700, 70}, "Watch a video to spin", 42).gameObject();
    wheelPanel.startGameBtn = &MenuButton(page, kWheelSpinButtonName, {0, -550}, "SPIN", "green", {480, 140});

    // Slightly larger than the spin button and at the same place, so it covers it fully. It blocks
    // the pointer, and being not interactable it gives no click of its own while the countdown
    // runs.
    GameObject& grey = Widget(page, kWheelGreyButtonName, {0, -550}, {500, 150});
    DressButton(grey.AddComponent<engine::Button>(), Plain(grey, {0.5f, 0.5f, 0.55f, 1}, true), "grey");
    grey.GetComponent<engine::Button>()->interactable = false;
    Label(grey, "Wheel Next Caption", {0, 36}, {480, 56}, "Next spins in", 38);
    wheelPanel.nextTimeText = &Label(grey, kWheelNextTimeName, {0, -20}, {480, 70}, "00:00:00", 52);
    grey.SetActive(false);
    wheelPanel.GreyBtn = &grey;

    page.SetActive(false);
    return wheelPanel;
}

}  // namespace scenes
