// The unlock panel: the new power-up's picture or the new skin's colour, and OK.
#include <string>

#include "core/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Template.h"
#include "platform/engine/Text.h"
#include "scenes/GameCanvas.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "ui/UnLockCtrl.h"

namespace scenes {

namespace {

// Power-ups 1 to 5 as pictures: a coloured disc with the power-up's mark.
engine::Template PowerUpPicture(int item) {
    // Both tables are static because the lambda runs later, when the template is used, after this
    // function has returned. The item number is captured by value and must be 1 to 5: item 1 reads
    // entry 0, and anything outside that range would read past the tables.
    static const engine::Color colours[] = {{0.24f, 0.55f, 1, 1},
                                            {1, 0.6f, 0.12f, 1},
                                            {0.24f, 0.78f, 0.38f, 1},
                                            {0.61f, 0.42f, 1, 1},
                                            {1, 0.35f, 0.37f, 1}};
    static const char* marks[] = {"x2", "+", "M", "S", "$"};
    return engine::Template("Power-up " + std::to_string(item), [item](engine::GameObject& root) {
        Rect(root, {0, 0}, {300, 300});
        auto& disc = root.AddComponent<engine::Image>();
        disc.raycastTarget = false;
        disc.color = colours[item - 1];
        Dress(disc, "button_round");
        // Repeated after Dress, so the disc ends with the power-up's own colour even if Dress sets
        // another.
        disc.color = colours[item - 1];
        Label(root, "Mark", {0, 0}, {260, 200}, marks[item - 1], 120);
    });
}

}  // namespace

void BuildUnlockPanel(engine::GameObject& canvas, GameManager& game) {
    engine::GameObject& panel = FramedPanel(canvas, kUnlockPanelName, "Unlocked!", {920, 1000});
    engine::GameObject& body = PanelBody(panel);
    auto& unlock = panel.AddComponent<UnLockCtrl>();
    unlock.lockText = &Label(body, "Unlock Text", {0, 290}, {820, 100}, "", 64);
    Ink(*unlock.lockText);
    engine::GameObject& itemPart = Widget(body, "Item Part", {0, 40}, {400, 400});
    // Left empty here: the pictures are stored as templates, and this is the place given to the
    // controller for them.
    unlock.modelRoot = &Widget(itemPart, "Model Root", {0, 0}, {300, 300});
    // Pushed in order, so power-up n is at index n - 1; power-up 5 is at 4.
    for (int item = 1; item <= 5; ++item) unlock.UnlockItemObjList.push_back(PowerUpPicture(item));
    unlock.itemPart = &itemPart;
    // Shares its place and size with the item part and starts hidden, since an unlock shows either
    // a power-up or a skin.
    engine::GameObject& skinPart = Widget(body, "Skin Part", {0, 40}, {400, 400});
    engine::GameObject& skin = Widget(skinPart, "Skin Image", {0, 0}, {300, 300});
    auto& skinImage = skin.AddComponent<engine::Image>();
    skinImage.raycastTarget = false;
    unlock.skinImage = &skinImage;
    unlock.skinColors = Assets().skinColors;
    skinPart.SetActive(false);
    unlock.closeBtn = &MenuButton(body, kUnlockCloseButtonName, {0, -505}, "OK");
    // Called once closeBtn is set, so that there is a button to bind.
    unlock.BindButtons();
    game.unlockCtrl = &unlock;
}

}  // namespace scenes
