/*
 * Builds the treasure box panel and the in-level key display, and registers the controller of each
 * with the GameManager. The panel's OpenBoxCtrl receives its texts, key icons, buttons and two
 * callbacks, for sound and level progress. The real boxes are not made here: the controller gets a
 * template that builds one on demand, while the nine preview boxes are created at once. Many parts
 * share a place and start hidden, so what the player sees depends on which of them the controllers
 * activate.
 */
#include "scenes/TreasureGridPanel.h"

#include <memory>

#include "core/GameManager.h"
#include "economy/FakeBoxMove.h"
#include "economy/KeyUICtrl.h"
#include "economy/OpenBoxCtrl.h"
#include "economy/TreasureItem.h"
#include "gameplay/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Template.h"
#include "platform/engine/Text.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kBoxSize{260, 220};
constexpr engine::Color kGold{1, 0.78f, 0.16f, 1};
constexpr engine::Color kSpent{0.42f, 0.45f, 0.53f, 1};

// Makes a picture that never takes presses. The plain colour is set before Dress, so anything
// Dress changes wins over it; a caller that needs a certain colour sets it again afterwards.
engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                       const std::string& sprite, engine::Color plain) {
    GameObject& object = Widget(parent, name, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.color = plain;
    image.raycastTarget = false;
    Dress(image, sprite);
    return image;
}

// Dark text on the panel's cream body.
void Caption(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, const std::string& text,
             int fontSize) {
    Ink(Label(parent, name, position, size, text, fontSize));
}

// A prize face: its icon and amount; the jackpot faces stand on a gold plate.
GameObject& Face(GameObject& box, const std::string& name, const std::string& icon, bool jackpot,
                 engine::Handle<engine::Text>& amount) {
    // Every face fills the whole box and starts hidden, so faces can lie on top of each other. The
    // text starts empty, and its handle goes back through amount for the item to fill in.
    GameObject& face = Widget(box, name, {0, 0}, kBoxSize);
    if (jackpot) {
        Picture(face, name + " Plate", {0, 0}, {240, 200}, "", {1, 0.85f, 0.3f, 0.9f});
    }
    Picture(face, name + " Icon", {0, 30}, jackpot ? Vector2{130, 130} : Vector2{110, 110}, icon, kGold);
    amount = &Label(face, name + " Text", {0, -62}, {250, 70}, "", jackpot ? 52 : 46);
    face.SetActive(false);
    return face;
}

// Fills a fresh root each time the template makes a box. Children are added back to front: the
// effect and shadow, the closed box, the prize faces, then the jackpot band and the unpaid plate.
// The root is put at the origin, so its place in the grid has to be set after this.
void BuildTreasureItem(GameObject& root) {
    Rect(root, {0, 0}, kBoxSize);
    auto& item = root.AddComponent<TreasureItem>();
    item.mainPartObj = &root;
    GameObject& effect = Picture(root, "Effect", {0, 10}, {240, 240}, "ring", kGold).gameObject();
    // Set after Picture has dressed the image, so this colour is the one that stays.
    effect.GetComponent<engine::Image>()->color = {1, 0.85f, 0.3f, 0.8f};
    item.effectObj = &effect;
    item.shadowObj = &Picture(root, "Shadow", {0, -92}, {190, 28}, "", {0, 0, 0, 0.3f}).gameObject();

    GameObject& closed = Widget(root, "Box", {0, 0}, {210, 200});
    auto& image = closed.AddComponent<engine::Image>();
    image.color = {0.63f, 0.38f, 0.23f, 1};
    Dress(image, "icon_box");
    // The button sits on the closed box, the part meant to take the press; the shadow, effect,
    // faces and band all let presses through.
    item.boxObj = &closed.AddComponent<engine::Button>();

    // Four faces on one spot: cash or coin, each plain or jackpot. Each call also fills the
    // matching text handle of the item.
    item.moneyRewardObj = &Face(root, "Cash", "icon_cash", false, item.moneyValueText);
    item.moneyRewardObj2 = &Face(root, "Cash Jackpot", "icon_cash", true, item.moneyValueText2);
    item.coinRewardObj = &Face(root, "Coin", "icon_coin", false, item.coinValueText);
    item.coinRewardObj2 = &Face(root, "Coin Jackpot", "icon_coin", true, item.coinValueText2);

    GameObject& jackpot = Widget(root, "Jackpot", {0, 98}, {220, 56});
    auto& band = jackpot.AddComponent<engine::Image>();
    band.color = {0.86f, 0.24f, 0.25f, 1};
    band.raycastTarget = false;
    Label(jackpot, "Jackpot Text", {0, 0}, {210, 50}, "JACKPOT", 36);
    jackpot.SetActive(false);
    item.jackPotImage = &jackpot;

    // Added last so that it covers whichever prize face is showing.
    GameObject& unpaid = Widget(root, "Not Paid", {0, 0}, kBoxSize);
    Picture(unpaid, "Not Paid Plate", {0, 0}, {230, 120}, "", {0.3f, 0.3f, 0.35f, 0.9f});
    Label(unpaid, "Not Paid Text", {0, 0}, {220, 100}, "Not paid", 44).color = {1, 0.55f, 0.55f, 1};
    unpaid.SetActive(false);
    item.unpaidObj = &unpaid;

    item.animator = &TriggerAnimator(root, {TreasureItem::kCloseState, TreasureItem::kOpenState});
}

// The stand-in boxes of the preview, each with its cash marker as first child.
FakeBoxMove& BuildStandIns(GameObject& body, OpenBoxCtrl& grid) {
    GameObject& preview = Widget(body, "Box Preview", {0, 0}, {900, 760});
    auto& move = preview.AddComponent<FakeBoxMove>();
    move.openBoxCtrl = &grid;
    // All nine start hidden at the centre; their positions are left to FakeBoxMove.
    for (int i = 0; i < 9; ++i) {
        GameObject& box = Widget(preview, "Preview Box " + std::to_string(i + 1), {0, 0}, {210, 200});
        auto& image = box.AddComponent<engine::Image>();
        image.color = {0.63f, 0.38f, 0.23f, 1};
        image.raycastTarget = false;
        Dress(image, "icon_box");
        // No field refers to this marker, so any other child of the box must be added after it to
        // keep it first.
        Picture(box, "Preview Cash " + std::to_string(i + 1), {0, 20}, {110, 110}, "icon_cash", kGold)
            .gameObject()
            .SetActive(false);
        box.SetActive(false);
        move.boxList.emplace_back(&box);
    }
    return move;
}

}  // namespace

// The index counts from 0: 0 gives "Treasure Box 1" and 8 gives "Treasure Box 9".
std::string TreasureBoxName(int index) { return "Treasure Box " + std::to_string(index + 1); }

void BuildOpenBoxPanel(GameObject& canvas, GameManager& game) {
    GameObject& panel = FramedPanel(canvas, kOpenBoxPanelName, "Treasure boxes", {1000, 1600});
    GameObject& body = PanelBody(panel);
    auto& grid = panel.AddComponent<OpenBoxCtrl>();

    GameObject& banner = Widget(body, "Jackpot Banner", {0, 590}, {760, 130});
    auto& plate = banner.AddComponent<engine::Image>();
    plate.color = {0.86f, 0.24f, 0.25f, 1};
    plate.raycastTarget = false;
    GameObject& topMoney = Widget(banner, "Top Money", {0, 0}, {760, 130});
    Picture(topMoney, "Top Money Icon", {-290, 0}, {100, 100}, "icon_cash", kGold);
    grid.topMoneyText = &Label(topMoney, "Top Money Text", {50, 0}, {600, 120}, "", 64);
    GameObject& topCoin = Widget(banner, "Top Coin", {0, 0}, {760, 130});
    Picture(topCoin, "Top Coin Icon", {-290, 0}, {100, 100}, "icon_coin", kGold);
    grid.topCoinText = &Label(topCoin, "Top Coin Text", {50, 0}, {600, 120}, "", 64);
    // The coin banner lies exactly over the money banner, so just one may be active; money is the
    // one shown at the start.
    topCoin.SetActive(false);
    grid.topMoneyObj = &topMoney;
    grid.topCoinObj = &topCoin;
    Caption(body, "Jackpot Caption", {0, 495}, {760, 60}, "Jackpot in the grid", 40);

    GameObject& boxes = Widget(body, "Box Grid", {0, 0}, {900, 760});
    grid.gridTrans = &boxes;
    grid.treasureItem = std::make_shared<engine::Template>("Treasure Box", BuildTreasureItem);
    grid.fakeBoxMoveCtrl = &BuildStandIns(body, grid);

    GameObject& keys = Widget(body, "Box Keys", {0, -415}, {600, 120});
    Caption(keys, "Box Keys Caption", {-190, 0}, {220, 100}, "Keys", 52);
    // The first three icons stand at x = -20, 110 and 240. The third ends at 295, just inside the
    // strip's edge at 300, so a fourth would need a smaller step or a wider strip.
    for (int i = 0; i < OpenBoxCtrl::kKeysPerGrid; ++i) {
        engine::Image& icon = Picture(keys, "Box Key " + std::to_string(i + 1),
                                      {-20.0f + 130.0f * static_cast<float>(i), 0}, {110, 110}, "icon_key", kGold);
        grid.myKeyImageList.emplace_back(&icon);
    }
    grid.myKeyPart = &keys;
    // The order matters to code that indexes the list: the spent key is 0 and the full key is 1.
    grid.keySprList = {Art("icon_key_spent"), Art("icon_key")};

    // The advert and thanks buttons show together, one above the other, below the boxes
    // and the strip where the finger drags.
    grid.watchAdBtn = &MenuButton(body, kBoxWatchAdButtonName, {0, -490}, "Watch an ad: 3 keys", "orange", {760, 130});
    grid.thankBtn = &MenuButton(body, kBoxThanksButtonName, {0, -635}, "No, thanks", "grey", {520, 130});
    // Its centre at -520 falls inside the advert button, which spans -425 to -555, so OK must not
    // be shown together with that one.
    grid.okBtn = &MenuButton(body, kBoxOkButtonName, {0, -520}, "OK", "green");
    for (engine::Button* button : {grid.watchAdBtn.get(), grid.thankBtn.get(), grid.okBtn.get()}) {
        button->gameObject().SetActive(false);
    }
    grid.BindButtons();
    // Looks the sound manager up at each call, so opening a box without one is simply silent.
    grid.playOpenBoxSound = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayOpenBox();
    };
    // The callback holds a handle, not a reference, so a call made after the GameManager is gone
    // does nothing.
    const engine::Handle<GameManager> flow(&game);
    grid.redrawLevelProgress = [flow] {
        if (flow) flow->UpdateLevelProgress();
    };
    game.openBoxCtrl = &grid;
}

// Uses the same key count as the grid panel, so both show equally many. Icons 72 wide at a step of
// 80 stand at -80, 0 and 80, and all begin with the spent picture.
void BuildKeyDisplay(GameObject& gamePanel, GameManager& game) {
    GameObject& keys = Widget(gamePanel, kKeyDisplayName, {380, 700}, {240, 80});
    auto& display = keys.AddComponent<KeyUICtrl>();
    display.activeKeySpr = Art("icon_key");
    display.unActiveKeySpr = Art("icon_key_spent");
    for (int i = 0; i < OpenBoxCtrl::kKeysPerGrid; ++i) {
        display.keyImageList.emplace_back(&Picture(keys, "Key Icon " + std::to_string(i + 1),
                                                   {-80.0f + 80.0f * static_cast<float>(i), 0}, {72, 72},
                                                   "icon_key_spent", kSpent));
    }
    // A child of the display, so its start position is relative to the display's centre. It is
    // created after the icons, which lets it pass over them.
    display.effectKeyObj = &Picture(keys, "Flying Key", {KeyUICtrl::kEffectStart.x, KeyUICtrl::kEffectStart.y},
                                    {96, 96}, "icon_key", kGold)
                                .gameObject();
    display.effectKeyObj->SetActive(false);
    game.keyUICtrl = &display;
    keys.SetActive(false);
}

}  // namespace scenes
