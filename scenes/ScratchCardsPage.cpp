/*
 * Assembles the scratch-card page as a tree of widgets and hands its parts to a GGKPanel through
 * that panel's fields. The page holds a scrolling list, a highlight, a view for one opened card
 * and an unlock dialog. List cards and scratch cards are not placed here: the panel gets templates
 * whose builder functions describe them. Touches on an opened card's cover go from its
 * UITouchListener to its ScratchMask, which is linked both ways with the ScratchCard. Only the
 * list view is left switched on inside the page, and the page itself starts hidden.
 */
#include "scenes/ScratchCardsPage.h"

#include <memory>
#include <string>

#include "luckydraw/GGKPanel.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/ThemeCard.h"
#include "luckydraw/UITouchListener.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// The page fills the screen below the money panel and the home button.
constexpr Vector2 kPageSize{1080, 1720};
constexpr float kListHeight = kPageSize.y - GGKPanel::kListMargin;
// Gap between the bottom of the page and the bottom of the list viewport.
constexpr float kListBottom = 230;
// Cards stand upright like their theme art, three to a row.
constexpr Vector2 kListCardSize{290, 386};
constexpr Vector2 kHeaderCardSize{186, 248};
constexpr int kListColumns = 3;
constexpr float kCardSide = 900;
constexpr float kGridSide = 780;
// 780 / 3 = 260 pixels for each slot of the grid.
constexpr float kSlotSide = kGridSide / 3;
const engine::Color kPage{0.24f, 0.16f, 0.42f, 1};
const engine::Color kCover{0.74f, 0.75f, 0.80f, 1};
// A theme's card colour while the theme art is not loaded.
const engine::Color kThemeColors[] = {{0.86f, 0.30f, 0.32f, 1},
                                      {0.25f, 0.55f, 0.90f, 1},
                                      {0.30f, 0.70f, 0.40f, 1},
                                      {0.95f, 0.62f, 0.20f, 1},
                                      {0.62f, 0.36f, 0.85f, 1}};

// Adds the flat-coloured image that other helpers dress with art. With `catches` false the image
// ignores touches, so decoration does not take taps meant for what lies under it.
engine::Image& Plate(GameObject& object, engine::Color color, bool catches = true) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = catches;
    return image;
}

engine::Button& TextButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                           const std::string& text, const std::string& style) {
    GameObject& object = Widget(parent, name, at, size);
    auto& image = Plate(object, {0.2f, 0.6f, 0.9f, 1});
    auto& button = object.AddComponent<engine::Button>();
    DressButton(button, image, style);
    Label(object, name + " Text", {0, 0}, {size.x - 20, size.y - 20}, text, 52);
    return button;
}

// One card face: the theme's art, its main icon, the money or coin mark and the value.
ThemeCard& CardFace(GameObject& object, Vector2 size) {
    auto& card = object.AddComponent<ThemeCard>();
    card.cardImage = &Plate(object, kThemeColors[0]);
    Dress(*card.cardImage, "panel_frame");
    // The measures below are shares of the card's size, so one function serves both the list card
    // and the smaller header card. At width 290 the mark is about 70 pixels and the digits use
    // font size 46; at width 186 they are about 45 and 29.
    const float mark = size.x * 0.24f;
    GameObject& icon = Widget(object, "Main Icon", {0, size.y * 0.06f}, {size.x * 0.45f, size.x * 0.45f});
    card.iconImage = &Plate(icon, {1, 1, 1, 0.85f}, false);
    GameObject& money = Widget(object, "Money Icon", {-size.x * 0.3f, -size.y * 0.34f}, {mark, mark});
    Dress(Plate(money, {0.3f, 0.8f, 0.4f, 1}, false), "icon_cash");
    card.moneyIcon = &money;
    // Same place and size as the money mark: the two are alternatives, and the card holds a
    // pointer to each.
    GameObject& coin = Widget(object, "Coin Icon", {-size.x * 0.3f, -size.y * 0.34f}, {mark, mark});
    Dress(Plate(coin, {1.0f, 0.8f, 0.2f, 1}, false), "icon_coin");
    card.coinIcon = &coin;
    engine::Text& digits = Label(object, "Face Value", {size.x * 0.12f, -size.y * 0.34f}, {size.x * 0.66f, mark}, "",
                                 static_cast<int>(size.x * 0.16f));
    card.digitObj = &digits.gameObject();
    return card;
}

void BuildListCard(GameObject& root) {
    auto& rect = Rect(root, {0, 0}, kListCardSize);
    // Anchored to the top centre of the parent, so positions count from the top of the list and
    // stay right when its content grows taller.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    CardFace(root, kListCardSize);
    // The card's own plate is its only part that takes touches, so a tap anywhere on the face
    // reaches this button.
    root.AddComponent<engine::Button>();
    TriggerAnimator(root, {"Tips"});
}

void BuildRewardGlow(GameObject& root) {
    Rect(root, {0, 0}, {kSlotSide, kSlotSide});
    auto& image = Plate(root, {1.0f, 0.85f, 0.25f, 0.9f}, false);
    // The stronger colour is for the ring art only; without it the see-through yellow square
    // stays.
    if (Dress(image, "ring")) image.color = {1.0f, 0.80f, 0.20f, 1};
}

// Builds one card to scratch: a 3 x 3 grid of prize cells, the cover above it and the wiring
// between card, mask and touches.
void BuildScratchCard(GameObject& root) {
    Rect(root, {0, -60}, {kCardSide, kCardSide});
    auto& card = root.AddComponent<ScratchCard>();
    Dress(Plate(root, {0.96f, 0.93f, 0.86f, 1}), "panel_frame");
    card.coinSpr = Art("icon_coin");
    card.moneySpr = Art("icon_cash");
    card.iconEffectSpr = {Art("ring"), Art("ring")};
    card.cloneRewardBG = engine::Template("Reward Glow", BuildRewardGlow);
    GameObject& grid = Widget(root, "Grid", {0, 0}, {kGridSide, kGridSide});
    for (int i = 0; i < ScratchCard::kCellCount; ++i) {
        const int column = i % 3, line = i / 3;
        GameObject& slot = Widget(grid, "Slot " + std::to_string(i), {(column - 1) * kSlotSide, (1 - line) * kSlotSide},
                                  {kSlotSide, kSlotSide});
        GameObject& cell = Widget(slot, "Cell " + std::to_string(i), {0, 0}, {kSlotSide - 50, kSlotSide - 50});
        auto& image = Plate(cell, {0.85f, 0.82f, 0.95f, 1}, false);
        // The caption is empty for now and fills the lowest 70 pixels of the 210-pixel cell.
        Label(cell, "Cell Label " + std::to_string(i), {0, -70}, {kSlotSide, 70}, "", 48);
        // Added in loop order, so an index into itemImages is also the cell's number in the grid.
        card.itemImages.emplace_back(&image);
    }
    // The mask covers the grid; its rectangle's texels are the mask's texels.
    GameObject& maskObject = Widget(root, kScratchMaskName, {0, 0}, {kGridSide + 60, kGridSide + 60});
    // The cover takes touches, unlike the cells, because the listener on this same object has to
    // receive them. It is 840 pixels wide, 30 more than the grid on each side.
    auto& maskImage = Plate(maskObject, kCover);
    // Each card gets a material of its own, so a change made to one card's cover material does not
    // show on another's.
    maskImage.material = std::make_shared<engine::Material>(engine::Material::kAlphaMaskShader);
    card.maskImage = &maskImage;
    auto& mask = maskObject.AddComponent<ScratchMask>();
    mask.card = &card;
    card.scratchMask = &mask;
    auto& listener = maskObject.AddComponent<UITouchListener>();
    // The handlers outlive this function, so they capture the pointer by value. Mask and listener
    // sit on the same object.
    ScratchMask* maskPointer = &mask;
    listener.OnTouch = [maskPointer](int x, int y, int type) { maskPointer->Scratch(x, y, type); };
    listener.OnTouchList = [maskPointer](const std::vector<Vector2>& points) { maskPointer->ScratchList(points); };
}

}  // namespace

// Builds the whole page under `parent` and returns its panel. The page comes back inactive, so it
// has to be activated before it shows.
GGKPanel& BuildScratchCardsPage(GameObject& parent) {
    // (1720 - 1920) / 2 = -100: on a canvas 1920 high the page reaches the bottom edge and leaves
    // 200 pixels free at the top.
    GameObject& page = Widget(parent, kScratchPageName, {0, (kPageSize.y - 1920) / 2}, kPageSize);
    Plate(page, kPage, false);
    auto& panel = page.AddComponent<GGKPanel>();
    panel.listColumns = kListColumns;
    // Grid pitch, not card size: 330 by 426 leaves 40 pixels between neighbouring cards.
    panel.cellWidth = kListCardSize.x + 40;
    panel.cellHeight = kListCardSize.y + 40;

    // The list.
    GameObject& listView = Widget(page, "Card List View", {0, 0}, kPageSize);
    panel.cardViewPart = &listView;
    Label(listView, "Scratch Title", {0, kPageSize.y / 2 - 90}, {900, 120}, "Scratch cards", 76);
    // Positions count from the page's centre, so subtracting half the page height turns a distance
    // from the bottom into an offset. The lower edge lands at 230 - 860 = -630.
    GameObject& viewport = Widget(listView, "Card Scroll View", {0, kListBottom + kListHeight / 2 - kPageSize.y / 2},
                                  {GGKPanel::kListWidth, kListHeight});
    Plate(viewport, {0, 0, 0, 0.15f});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    panel.cardScrollRect = &scroll;
    GameObject& content = Widget(viewport, "Card Root", {0, 0}, {GGKPanel::kListWidth, 0});
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    // Anchors and pivot at the top left make the content hang from the viewport's top corner and
    // grow downwards. Its height starts at 0, and the position is set again afterwards because it
    // is measured from the new anchors.
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetAnchoredPosition({0, 0});
    scroll.content = &contentRect;
    panel.cardRoot = &content;
    panel.cloneCard = engine::Template("Theme Card", BuildListCard);

    GameObject& nextTile = Widget(content, "Next Cards Tile", {0, 0}, kListCardSize);
    // The same anchors as a list card, so the tile can be placed with the same offsets as the
    // cards it scrolls with.
    nextTile.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    Dress(Plate(nextTile, {0.35f, 0.28f, 0.55f, 1}), "panel_frame");
    Label(nextTile, "Next Cards Caption", {0, 60}, {270, 120}, "New cards\nin", 42);
    panel.nextTimeText = &Label(nextTile, "Next Cards Time", {0, -70}, {270, 90}, "", 50);
    panel.nextTimeCard = &nextTile;
    nextTile.SetActive(false);

    // A child of the page, not of the list. It is 20 pixels larger than a card, which leaves a rim
    // of 10 on each side, and it takes no touches, so the card under it can still be tapped.
    GameObject& tips = Widget(page, "Card Tips Effect", {0, 0}, {kListCardSize.x + 20, kListCardSize.y + 20});
    auto& tipsImage = Plate(tips, {1, 0.9f, 0.3f, 0.5f}, false);
    if (Dress(tipsImage, "ring")) tipsImage.color = {1, 0.85f, 0.3f, 0.9f};
    panel.effectTipsObj = &tips;
    tips.SetActive(false);

    // The open card.
    GameObject& actionView = Widget(page, "Open Card View", {0, 0}, kPageSize);
    panel.actionViewPart = &actionView;
    GameObject& header = Widget(actionView, "Open Card Header", {-150, kPageSize.y / 2 - 200}, kHeaderCardSize);
    panel.actionShowCard = &CardFace(header, kHeaderCardSize);
    panel.closeBtn =
        &TextButton(actionView, kScratchCloseButtonName, {330, kPageSize.y / 2 - 200}, {260, 150}, "Close", "orange");
    // An empty holder without an image, handed to the panel as the root for scratch cards.
    GameObject& cardPlace = Widget(actionView, "Open Card Place", {0, 0}, {kCardSide, kCardSide});
    panel.scratchCardRoot = &cardPlace;
    panel.cloneScratchCard = engine::Template("Scratch Card", BuildScratchCard);
    actionView.SetActive(false);

    // Three more cards for a video.
    GameObject& unlock = Widget(page, "Scratch Unlock Panel", {0, 0}, kPageSize);
    // Takes touches over the whole page, so while the dialog is open taps beside the box do not
    // reach the list or the card behind it.
    Plate(unlock, {0, 0, 0, 0.75f});
    GameObject& box = Widget(unlock, "Scratch Unlock Box", {0, 0}, {860, 700});
    Dress(Plate(box, {0.30f, 0.22f, 0.50f, 1}), "panel_frame");
    Label(box, "Scratch Unlock Text", {0, 160}, {780, 260}, "Today's free cards are used.\nWatch a video for 3 more!",
          50);
    panel.unlockBtn = &TextButton(box, kScratchUnlockButtonName, {0, -90}, {520, 150}, "Watch video", "green");
    panel.thanksBtn = &TextButton(box, kScratchThanksButtonName, {0, -250}, {520, 130}, "No, thanks", "grey");
    panel.unlockPanel = &unlock;
    unlock.SetActive(false);

    // Hidden last, as a whole. The list view keeps its own active flag, so activating the page
    // brings up the list while the card view, highlight and dialog stay hidden.
    page.SetActive(false);
    return panel;
}

}  // namespace scenes
