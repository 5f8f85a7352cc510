// The piggy bank: the jar with its star bar and prize, three daily task rows, and the
// way back.
#include <string>

#include "core/GameManager.h"
#include "economy/PiggyBank.h"
#include "economy/TaskItem.h"
#include "gameplay/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/JarMotion.h"
#include "scenes/MenuKit.h"
#include "scenes/RewardPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "ui/MainMenu.h"

namespace scenes {

namespace {

constexpr engine::Color kPale{0.93f, 0.94f, 0.97f, 1};
constexpr engine::Color kGold{1, 0.78f, 0.16f, 1};
// Also the length of the star's two states, since StateAnimator uses it for every state but the
// breaking one.
constexpr float kJarStateSeconds = 0.6f;

// Makes a picture that takes no part in pointer hits, so taps and drags pass to whatever lies
// beneath it.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size, const std::string& sprite, engine::Color plain) {
    engine::GameObject& object = Widget(parent, name, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.color = plain;
    Dress(image, sprite);
    return image;
}

// Adds an animator with the named states. No follow-up state or transition is set here, so a
// change of state has to be asked for by the code that holds the animator.
engine::Animator& StateAnimator(engine::GameObject& object, const std::vector<const char*>& states) {
    auto& animator = object.AddComponent<engine::Animator>();
    for (const char* state : states) {
        // The jar breaks for as long as its payment is collected.
        const bool breaking = std::string(state) == PiggyBank::kPigBreaking;
        animator.AddState({.name = state, .lengthSeconds = breaking ? PiggyBank::kCollectSeconds : kJarStateSeconds});
    }
    return animator;
}

// Builds one task row and stores its parts in the TaskItem. `row` counts from 1 and picks its
// height from kRowY, so it must stay within 1 to 3; raising PiggyBank::kTaskCount needs another
// height in that table.
TaskItem& BuildTaskRow(engine::GameObject& body, int row) {
    const std::string index = std::to_string(row);
    // The third row sits below the strip where a finger drags (body y -420 to -300).
    constexpr float kRowY[] = {70, -130, -510};
    // Row 3 is centred at -510 and 170 high, so its top is at -425, only 5 below the strip. Its
    // bottom at -595 leaves 25 above the Close button, whose top is at -620.
    engine::GameObject& object = Widget(body, kTaskRowName + index, {0, kRowY[row - 1]}, {840, 170});
    auto& item = object.AddComponent<TaskItem>();
    item.bgImage = &object.AddComponent<engine::Image>();
    item.bgImage->color = engine::Color::White();
    // Only the Claim button in a row should react to the pointer, not the whole card.
    item.bgImage->raycastTarget = false;
    engine::Image& star = Picture(object, "Task Star " + index, {-350, 0}, {100, 100}, "icon_star_grey", kGold);
    StateAnimator(star.gameObject(), {PiggyBank::kStarStill, PiggyBank::kStarFly});
    item.starObj = &star.gameObject();
    item.descText = &Label(object, "Task Desc " + index, {-70, 28}, {460, 66}, "", 40);
    item.finishText = &Label(object, "Task Progress " + index, {-70, -36}, {460, 58}, "", 40);
    item.getRewardBtn = &MenuButton(object, kTaskClaimButtonName + index, {290, 0}, "Claim", "orange", {230, 110});
    return item;
}

}  // namespace

void BuildPiggyBankPanel(engine::GameObject& canvas, GameManager& game, MainMenu& menu) {
    engine::GameObject& panel = FramedPanel(canvas, kPiggyBankPanelName, "Piggy Bank", {920, 1640});
    engine::GameObject& body = PanelBody(panel);
    auto& piggy = panel.AddComponent<PiggyBank>();

    // The jar, the star bar and the payout text share the upper part of the body; the heights here
    // are set against each other.
    engine::Image& jar = Picture(body, "Piggy Jar", {0, 530}, {280, 280}, "icon_piggy", {1, 0.61f, 0.75f, 1});
    piggy.mainPigAni =
        &StateAnimator(jar.gameObject(), {PiggyBank::kPigIdle, PiggyBank::kPigFilling, PiggyBank::kPigBreaking});
    jar.gameObject().AddComponent<JarMotion>();
    piggy.starMoneyText1 = &Label(body, "Piggy Prize", {0, 360}, {500, 90}, "", 64);
    piggy.starMoneyText1->color = kGold;

    // The bar covers x -280 to 260. The star at -300 overlaps its left end, and the prize text
    // starts at 270, just past its right end.
    engine::GameObject& bar = Widget(body, "Star Bar", {-10, 260}, {540, 60});
    auto& back = bar.AddComponent<engine::Image>();
    back.raycastTarget = false;
    back.color = {0.3f, 0.3f, 0.36f, 1};
    Dress(back, "bar_back");
    engine::Image& fill = Picture(bar, "Star Bar Fill", {0, 0}, {540, 60}, "bar_fill", kGold);
    // A filled image shows only part of itself, from one side, so progress is drawn by changing
    // the filled share and not the width.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    piggy.starProgressImage = &fill;
    piggy.starProgressText = &Label(bar, "Star Bar Text", {0, 0}, {540, 60}, "", 40);
    piggy.starObj = &Picture(body, "Star Bar Star", {-300, 260}, {100, 100}, "icon_star", kGold).gameObject();
    piggy.starMoneyText2 = &Label(body, "Star Bar Prize", {340, 260}, {140, 70}, "", 40);

    // The payout text lies over the jar. Hiding the parent hides the text with it, so a single
    // switch shows both.
    engine::GameObject& got = Widget(body, "Piggy Paid", {0, 530}, {600, 140});
    piggy.getMoneyText = &Label(got, "Piggy Paid Text", {0, 0}, {600, 140}, "", 80);
    piggy.getMoneyText->color = kGold;
    got.SetActive(false);
    piggy.getMoneyObj = &got;

    // Rows are added in order, so entry 0 of the list is row 1.
    for (int row = 1; row <= PiggyBank::kTaskCount; ++row) piggy.taskItemList.emplace_back(&BuildTaskRow(body, row));
    // The hint lies inside the strip where a finger steers, which is allowed because it is text
    // and not a control.
    engine::Text& hint =
        Label(body, "Piggy Hint", {0, -320}, {820, 120}, "Each finished task gives a star.\nA full jar pays out.", 38);
    Ink(hint);
    // These three lists line up by index: entry 1 joins the grey art with the pale colour in both
    // colour lists. Reorder or extend them together.
    piggy.taskItemSprs = {Art("button_green"), Art("button_grey"), Art("button_blue")};
    piggy.taskFontColor = {engine::Color::White(), kPale, engine::Color::White()};
    piggy.taskFinishAmountColor = {kGold, kPale, engine::Color::White()};
    piggy.unFinishStar = Art("icon_star_grey");
    piggy.finishStar = Art("icon_star");

    piggy.closeBtn = &MenuButton(body, kPiggyCloseButtonName, {0, -700}, "Close", "grey");
    // The sound manager is looked up when the jar breaks, not when the panel is built, and a
    // missing one means no sound.
    piggy.playBrokenPig = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayBrokenPig();
    };
    // The callback outlives this function, so it keeps a handle and tests it before each use in
    // place of holding the `menu` reference.
    const engine::Handle<MainMenu> redraw(&menu);
    piggy.redrawMenu = [redraw] {
        if (redraw) redraw->UpdateUI();
    };
    // Comes after the Close button and the rows with their Claim buttons are stored, so that there
    // is something to bind.
    piggy.BindButtons();
    // Set last, so the game gets a panel with all its parts in place.
    game.piggyBank = &piggy;
}

}  // namespace scenes
