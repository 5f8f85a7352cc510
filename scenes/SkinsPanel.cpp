// The skin panel: a grid of six cells (the skin's colour on a card, a lock cover on
// locked skins, a mark on the chosen one), the unlock-by-video control and the way
// back.
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "ui/MainMenu.h"
#include "ui/SkinItem.h"
#include "ui/SkinPanel.h"

namespace scenes {

namespace {

constexpr int kColumns = 3;
constexpr engine::Vector2 kCellSize{240, 240};
// A step of 270 leaves a gap of 30 between cells 240 wide.
constexpr float kCellStep = 270;

// Serves as the panel's cloneItem: each call appends one cell to the grid and returns its item,
// already bound. The place comes from the number of children, so the grid must hold nothing but
// cells.
SkinItem& BuildCell(engine::Transform& grid) {
    engine::GameObject& parent = grid.gameObject();
    // Counted before Widget adds the new cell, so the first cell gets 0. The fourth gets 3, which
    // gives x = (0 - 1) * 270 = -270 and the lower row at y = -135. Every index from 3 up takes
    // the lower row, so the layout has room for six.
    const int index = static_cast<int>(grid.children().size());
    const float x = (static_cast<float>(index % kColumns) - 1) * kCellStep;
    const float y = index / kColumns == 0 ? kCellStep / 2 : -kCellStep / 2;
    engine::GameObject& cell = Widget(parent, "Skin Cell " + std::to_string(index + 1), {x, y}, kCellSize);
    auto& card = cell.AddComponent<engine::Image>();
    card.color = {0.95f, 0.88f, 0.73f, 1};
    auto& item = cell.AddComponent<SkinItem>();
    item.useBtn = &cell.AddComponent<engine::Button>();

    // Reaches 10 units past the cell on each side, and takes no presses away from the cell's own
    // button.
    engine::GameObject& mark = Widget(cell, "Chosen", {0, 0}, {kCellSize.x + 20, kCellSize.y + 20});
    auto& ring = mark.AddComponent<engine::Image>();
    ring.color = {1, 0.78f, 0.16f, 1};
    ring.raycastTarget = false;
    item.selObj = &mark;

    engine::GameObject& icon = Widget(cell, "Skin Icon", {0, 10}, {170, 170});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    item.iconImage = &iconImage;
    item.iconColors = Assets().skinColors;

    // Covers the whole cell and, unlike the mark and the icon, is not taken out of raycasts. While
    // it shows, a press goes to greyBtn instead of useBtn.
    engine::GameObject& lock = Widget(cell, "Lock", {0, 0}, kCellSize);
    lock.AddComponent<engine::Image>().color = {0.3f, 0.32f, 0.38f, 0.85f};
    item.greyBtn = &lock.AddComponent<engine::Button>();
    Label(lock, "Lock Text", {0, 0}, {220, 80}, "Locked", 44);
    item.BindButtons();
    return item;
}

}  // namespace

void BuildSkinPanel(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& panel = FramedPanel(canvas, kSkinPanelName, "Skins");
    engine::GameObject& body = PanelBody(panel);
    auto& skins = panel.AddComponent<SkinPanel>();
    // The grid starts empty; the panel adds its cells through cloneItem.
    engine::GameObject& grid = Widget(body, "Skin Grid", {0, 200}, {820, 560});
    skins.gridTrans = &grid;
    skins.cloneItem = BuildCell;
    skins.unlockBtn = &MenuButton(body, "Unlock Skin Button", {0, -190}, "Unlock: watch a video", "orange", {760, 150});
    skins.closeBtn = &MenuButton(body, "Skin Close Button", {0, -545}, "OK");
    skins.BindButtons();
    // The menu keeps the SkinPanel component here, while for the settings panel it keeps the panel
    // object.
    menu.skinPanel = &skins;
}

}  // namespace scenes
