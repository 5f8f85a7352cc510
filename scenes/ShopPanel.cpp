// The score shop: its panel (the score, a grid of texture skins with their prices, the
// mark on the selected one, the way back), the manager that fills it, and its two
// entrances: one in the main menu, one at the start line of later levels, where the
// score of the run so far can be spent.
#include <string>

#include "core/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "ui/ShopManager.h"
#include "ui/SkinHolder.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr int kColumns = 3;
constexpr engine::Vector2 kHolderSize{240, 240};
constexpr float kHolderStep = 270;
constexpr engine::Color kCard{0.95f, 0.88f, 0.73f, 1};
constexpr engine::Color kGold{1, 0.78f, 0.16f, 1};
constexpr engine::Color kTeal{0.16f, 0.7f, 0.7f, 1};

// One holder, placed in the grid by how many came before it (the grid holds only holders).
void BuildHolder(GameObject& root) {
    const engine::Transform* grid = root.transform().parent();
    const int index = grid ? static_cast<int>(grid->children().size()) - 1 : 0;
    root.name = std::string(kShopHolderName) + " " + std::to_string(index + 1);
    const float x = (static_cast<float>(index % kColumns) - 1) * kHolderStep;
    const float y = kHolderStep / 2 - static_cast<float>(index / kColumns) * kHolderStep;
    Rect(root, {x, y}, kHolderSize);
    root.AddComponent<engine::Image>().color = kCard;
    auto& holder = root.AddComponent<SkinHolder>();
    holder.button = &root.AddComponent<engine::Button>();

    GameObject& icon = Widget(root, "Shop Skin Icon", {0, 20}, {170, 170});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    holder.iconImage = &iconImage;

    GameObject& locker = Widget(root, "Shop Skin Lock", {0, -85}, {kHolderSize.x, 70});
    auto& band = locker.AddComponent<engine::Image>();
    band.color = {0.3f, 0.32f, 0.38f, 0.9f};
    band.raycastTarget = false;
    holder.priceText = &Label(locker, "Shop Skin Price", {0, 0}, {220, 60}, "", 40);
    holder.locker = &locker;
}

}  // namespace

void BuildShopPanel(GameObject& canvas, GameManager& game) {
    GameObject& panel = FramedPanel(canvas, kShopPanelName, "Shop");
    GameObject& body = PanelBody(panel);
    Ink(Label(body, "Shop Score Caption", {-120, 370}, {300, 80}, "Score", 52));
    engine::Text& money = Label(body, kShopMoneyTextName, {120, 370}, {300, 80}, "0", 56);
    Ink(money);
    GameObject& grid = Widget(body, "Shop Grid", {0, 30}, {820, 560});

    // The mark rides on the selected holder; its badge sits in the holder's corner.
    GameObject& selector = Widget(body, "Shop Selector", {0, 0}, {0, 0});
    GameObject& badge = Widget(selector, "Shop Selected Badge", {95, 95}, {60, 60});
    auto& badgeImage = badge.AddComponent<engine::Image>();
    badgeImage.color = kGold;
    badgeImage.raycastTarget = false;
    selector.SetActive(false);

    // The manager lives outside the hidden panel, so the selected texture is on the
    // vehicle from the first frame.
    GameObject& managerObject = canvas.engine().CreateObject(kShopManagerName, &canvas.transform());
    auto& shop = managerObject.AddComponent<ShopManager>();
    shop.holder = engine::Template(kShopHolderName, BuildHolder);
    shop.skinPanel = &grid;
    shop.selector = &selector;
    shop.shopPanel = &panel;
    shop.playerMat = Assets().vehicle;
    shop.shopMoneyText = &money;

    const engine::Handle<ShopManager> owner(&shop);
    MenuButton(body, kShopCloseButtonName, {0, -545}, "OK").onClick.AddListener([owner] {
        if (owner) owner->HideShop();
    });
    const auto open = [owner] {
        if (owner) owner->ShowShop();
    };
    if (game.menuPanel) {
        for (engine::Transform* child : game.menuPanel->transform().children()) {
            if (child->gameObject().name != kMenuContentName) continue;
            IconButton(child->gameObject(), kShopButtonName, {230, 770}, "icon_coin", "Shop", kTeal)
                .onClick.AddListener(open);
        }
    }
    // At a start line the run's score is there to spend; the entrance goes with the hint.
    if (game.startButton) {
        IconButton(*game.startButton, kShopStartLineButtonName, {-430, -200}, "icon_coin", "Shop", kTeal)
            .onClick.AddListener(open);
    }
}

}  // namespace scenes
