/*
 * Builds the game-over panel under the canvas as one object tree and hands its moving parts to the
 * panel component. Picture lays down art that ignores touches, Control lays down a labelled
 * button, and BuildGameOverPanel arranges both, with the ring, digits, pointer and money effect
 * sharing one centre. The component receives pointers into the tree, while the two buttons call
 * back into the level flow controller. The tree is switched off as the last step, so it stays
 * unseen until something activates it.
 */
#include "scenes/GameOverPanelScene.h"

#include <string>

#include "core/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/GameCanvas.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "ui/GameOverPanel.h"
#include "ui/RingPointer.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kRingBack{0.17f, 0.18f, 0.26f, 0.25f};
constexpr engine::Color kRingFill{1, 0.78f, 0.16f, 1};
constexpr Vector2 kRingCentre{0, 200};
constexpr float kRingSize = 380;

// Touches pass through these images, so art laid over a button does not block it. The colour is
// set after Dress, so the caller's tint is the one that stays.
engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                       const std::string& sprite, engine::Color colour) {
    GameObject& object = Widget(parent, name, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.raycastTarget = false;
    Dress(image, sprite);  // without the art: a plain tinted rectangle
    image.color = colour;
    return image;
}

// The plain colour goes on before DressButton, which therefore has the last word on the look.
// Callers add the click listener themselves.
GameObject& Control(GameObject& panel, const char* name, Vector2 position, const std::string& text,
                    const std::string& style, engine::Color plain) {
    GameObject& object = Widget(panel, name, position, {560, 170});
    auto& image = object.AddComponent<engine::Image>();
    image.color = plain;
    DressButton(object.AddComponent<engine::Button>(), image, style);
    Label(object, std::string(name) + " Text", {0, 0}, {540, 150}, text, 60);
    return object;
}

}  // namespace

void BuildGameOverPanel(GameObject& canvas, GameManager& game) {
    GameObject& over = canvas.engine().CreateObject("Game Over Panel", &canvas.transform());
    Stretch(over);
    over.AddComponent<engine::Image>().color = kShade;
    auto& panel = over.AddComponent<GameOverPanel>();
    game.gameOverPanel = &panel;

    // A white tint leaves the frame art's own colours unchanged; without the art the frame becomes
    // a dark, nearly opaque rectangle.
    const engine::Color frame = Art("panel_frame") ? engine::Color::White() : engine::Color{0.16f, 0.17f, 0.27f, 0.95f};
    Picture(over, "Game Over Frame", {0, 80}, {920, 1240}, "panel_frame", frame);
    Ink(Label(over, "Game Over Title", {0, 560}, {860, 180}, "Not enough!", 96));
    Ink(Label(over, "Game Over Offer", {0, 440}, {860, 100}, "Watch a video to fill the gate", 48));

    Picture(over, "Left Time Back", kRingCentre, {kRingSize, kRingSize}, "ring", kRingBack);
    engine::Image& ring = Picture(over, "Left Time Ring", kRingCentre, {kRingSize, kRingSize}, "ring", kRingFill);
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;  // from the top
    ring.fillClockwise = true;
    panel.leftTimeProgressImage = &ring;

    // Clear, so it draws nothing: it gives the panel an object to turn and the tip a dial to refer
    // to.
    engine::Image& pivot = Picture(over, "Left Time Pointer", kRingCentre, {10, 10}, "", engine::Color::Clear());
    panel.leftTimeCircleImage = &pivot;
    // The tip sits beside the dial, not under it, so the dial's turn moves it only once.
    engine::Image& tip = Picture(over, "Left Time Pointer Tip", {kRingCentre.x, kRingCentre.y + kRingSize / 2 - 22},
                                 {56, 56}, "dot", engine::Color::White());
    auto& rider = tip.gameObject().AddComponent<RingPointer>();
    rider.dial = &pivot.gameObject();
    rider.centre = kRingCentre;
    // 380 / 2 - 22 = 168, the same offset that places the tip at (0, 368) above, so the tip starts
    // on its own orbit.
    rider.radius = kRingSize / 2 - 22;

    panel.leftTimeText = &Label(over, "Left Time Text", kRingCentre, {300, 240}, "5", 170);
    Ink(*panel.leftTimeText);

    GameObject& money = Widget(over, "Money Effect", kRingCentre, {300, 300});
    Picture(money, "Money Effect Icon", {0, 30}, {170, 170}, "icon_cash", {0.3f, 0.8f, 0.35f, 1});
    Ink(Label(money, "Money Effect Text", {0, -100}, {300, 90}, "Cash!", 64));
    money.SetActive(false);
    panel.moneyEffectObj = &money;

    // The listeners hold a handle and test it, so a click that arrives after the controller is
    // gone does nothing.
    engine::Handle<GameManager> flow(&game);
    GameObject& revive = Control(over, kContinueButtonName, {0, -200}, "Continue", "green", {0.2f, 0.7f, 0.3f, 1});
    revive.GetComponent<engine::Button>()->onClick.AddListener([flow] {
        if (flow) flow->WatchAds();
    });
    panel.Continue = &revive;
    GameObject& decline = Control(over, kRestartButtonName, {0, -510}, "No thanks", "grey", {0.5f, 0.5f, 0.55f, 1});
    decline.GetComponent<engine::Button>()->onClick.AddListener([flow] {
        if (flow) flow->Restart();
    });
    // Hidden separately from the panel, so activating the panel alone does not bring this button
    // up; that takes a call through thanksBtn.
    decline.SetActive(false);
    panel.thanksBtn = &decline;
    over.SetActive(false);
}

}  // namespace scenes
