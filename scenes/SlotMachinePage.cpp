/*
 * Builds the slot machine page under the given object and returns its SlotMachine with its parts
 * connected. The page is layered by order of creation: the machine body first, then the highlight
 * frames, then the reel windows over them, and the help panel last. Each reel is a Column that
 * points back at the machine, while the machine lists the columns by reel number. Several controls
 * share one spot, and the machine holds a reference to each so that it can switch between them.
 * The page is left hidden, so it has to be activated before it can be seen.
 */
#include <string>

#include "luckydraw/Column.h"
#include "luckydraw/SlotMachine.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectMask.h"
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

constexpr float kReelY = 240;
// Windows are 240 wide, which leaves 50 between them; the widest highlight, at 284, still leaves 6
// between neighbours.
constexpr float kReelPitch = 290;
const engine::Color kPage{0.24f, 0.16f, 0.42f, 1};
const engine::Color kMachine{0.55f, 0.12f, 0.22f, 1};
const engine::Color kWindow{0.97f, 0.94f, 0.86f, 1};
const engine::Color kGoldFrame{1.0f, 0.82f, 0.2f, 1};
const engine::Color kSilverFrame{0.85f, 0.9f, 1.0f, 1};

// Adds a flat coloured image that lets presses through unless blocks is true, as it is for the
// page itself and the grey button.
engine::Image& Plain(GameObject& object, engine::Color color, bool blocks = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocks;
    return image;
}

// Display text only: nothing here ties these amounts to what SlotMachine pays, so change the two
// together.
constexpr const char* kPrizes =
    "7 7 7 pays 0.39 cash    3 diamonds 25000\n"
    "3 rings 10000    3 hoes 5000    3 lemons 3000\n"
    "a pair 2000    no pair 1000 coins";

constexpr const char* kRules =
    "Ten plays a day.\n"
    "The plays made with 8, 5 and 2 left\nstart with a short video.\n\n"
    "The prize is drawn when you spin;\nthe reels show it when they stop.\n\n"
    "New plays come with the next\nlucky-draw day.";

}  // namespace

SlotMachine& BuildSlotMachinePage(GameObject& menuObject) {
    GameObject& page = Widget(menuObject, kSlotPageName, {0, 120}, {1000, 1300});
    Dress(Plain(page, kPage, true), "panel_frame");
    Label(page, "Slot Title", {0, 560}, {700, 140}, "Slot machine", 80);
    auto& machine = page.AddComponent<SlotMachine>();

    GameObject& body = Widget(page, "Slot Body", {0, kReelY}, {960, 420});
    Plain(body, kMachine);
    machine.machineAni = &TriggerAnimator(body, {SlotMachine::kMachineState});

    // The six highlights sit behind the windows: a gold frame (even) and a silver frame
    // (odd) around each reel.
    machine.rewardItemEffect.resize(SlotMachine::kEffectCount);
    // Reels 0, 1 and 2 stand at x = -290, 0 and 290. A frame's index is 2 * reel + kind, so the
    // silver frame of the middle reel is 3; kEffectCount must be at least twice kReelCount.
    for (int reel = 0; reel < SlotMachine::kReelCount; ++reel) {
        const float x = kReelPitch * static_cast<float>(reel - 1);
        for (int kind = 0; kind < 2; ++kind) {
            // Around a 240 by 220 window the gold frame shows a border of 22 and the silver one of
            // 15.
            GameObject& frame = Widget(page, "Slot Highlight " + std::to_string(2 * reel + kind), {x, kReelY},
                                       kind == 0 ? engine::Vector2{284, 264} : engine::Vector2{270, 250});
            Plain(frame, kind == 0 ? kGoldFrame : kSilverFrame);
            frame.SetActive(false);
            machine.rewardItemEffect[static_cast<size_t>(2 * reel + kind)] = &frame;
        }
    }

    // Entries 0 and 4 trade places between the art and the machine's list, while 1 to 3 keep
    // theirs. Reordering either list changes which picture stands for a result.
    const LuckyDrawArt& art = LuckyDrawArt::Get();
    // Symbol index 4 is the top prize's seven, 0 the lemon.
    machine.itemSprs = {art.slotSymbols[4], art.slotSymbols[1], art.slotSymbols[2], art.slotSymbols[3],
                        art.slotSymbols[0]};
    // A second loop, so that every window is created after all the frames and covers their
    // middles.
    for (int reel = 0; reel < SlotMachine::kReelCount; ++reel) {
        const float x = kReelPitch * static_cast<float>(reel - 1);
        GameObject& window = Widget(page, "Slot Window " + std::to_string(reel), {x, kReelY}, {240, 220});
        Plain(window, kWindow);
        // Clips the strip, so symbols outside the window do not show on the machine.
        window.AddComponent<engine::RectMask>();
        // Stays hidden itself; the column receives its image as the one to clone.
        GameObject& clone = Widget(window, "Symbol Template", {0, 0}, {150, 150});
        Plain(clone, engine::Color::White());
        clone.SetActive(false);
        GameObject& strip = Widget(window, "Slot Reel " + std::to_string(reel), {0, 0}, {240, 160});
        auto& column = strip.AddComponent<Column>();
        column.id = reel;
        column.cloneImage = clone.GetComponent<engine::Image>();
        column.machine = &machine;
        machine.columns.emplace_back(&column);
    }

    machine.prizeText = &Label(page, "Slot Prizes", {0, -60}, {960, 200}, kPrizes, 36);
    Label(page, "Slot Plays Caption", {-170, -250}, {400, 90}, "Plays today", 48);
    machine.useCountText = &Label(page, kSlotUseCountName, {160, -250}, {260, 90}, "10/10", 60);
    // This caption and the video one below share a spot, so only one of them can be read at a
    // time.
    machine.freeText = &Label(page, "Slot Free Text", {0, -345}, {700, 80}, "Free spin", 46).gameObject();
    machine.watchAdText =
        &Label(page, "Slot Video Text", {0, -345}, {700, 80}, "Watch a video to spin", 46).gameObject();
    machine.startGameBtn = &MenuButton(page, kSlotSpinButtonName, {0, -470}, "SPIN", "green", {520, 160});

    // Lies over the spin button at the same centre and is slightly larger (540 by 170 over 520 by
    // 160). Its image blocks presses and its button is not interactable, so while it shows, a
    // press on it does not start a spin.
    GameObject& grey = Widget(page, kSlotGreyButtonName, {0, -470}, {540, 170});
    DressButton(grey.AddComponent<engine::Button>(), Plain(grey, {0.5f, 0.5f, 0.55f, 1}, true), "grey");
    grey.GetComponent<engine::Button>()->interactable = false;
    Label(grey, "Slot Next Caption", {0, 40}, {520, 60}, "Next plays in", 40);
    machine.nextTimeText = &Label(grey, kSlotNextTimeName, {0, -20}, {520, 80}, "00:00:00", 56);
    grey.SetActive(false);
    machine.GreyBtn = &grey;

    machine.helpBtn = &MenuButton(page, kSlotHelpButtonName, {410, 560}, "?", "round", {120, 120});
    GameObject& help = FramedPanel(page, "Slot Help", "How to play", {860, 1000});
    Label(PanelBody(help), "Slot Rules", {0, 40}, {780, 640}, kRules, 44);
    machine.closeHelpBtn = &MenuButton(PanelBody(help), kSlotHelpCloseName, {0, -380}, "OK");
    machine.descriptionObject = &help;

    page.SetActive(false);
    return machine;
}

}  // namespace scenes
