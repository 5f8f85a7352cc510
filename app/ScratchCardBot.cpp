/*
 * Picks one action a frame by priority: a lift, the next point of a running stroke, the reward
 * panel's button, the open card, and last the opening of another card. StartStroke lays out a
 * whole stroke as points and presses the first, and later BeforeFrame calls play the rest one by
 * one. Once done_ is set, no more cards are opened until a different menu object appears.
 */
#include "app/ScratchCardBot.h"

#include <string>

#include "economy/LDGetRewardPanel.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ThemeCard.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "scenes/LuckyDrawPanels.h"
#include "scenes/ScratchCardsPage.h"

namespace app {

ScratchCardBot::ScratchCardBot(engine::Engine& engine, engine::PointerInput& pointer)
    : engine_(engine), finger_(engine, pointer) {}

bool ScratchCardBot::BeforeFrame(LuckyDrawMenu& menu) {
    const double now = engine_.frameTime();
    if (menu_.get() != &menu) {
        // A new visit to the scene.
        menu_ = &menu;
        sceneSince_ = now;
        finger_.Reset();
        // With no points left, an old strokeAt_ is past the end, so nothing of an earlier visit's
        // stroke is played.
        stroke_.clear();
        strokes_ = 0;
        done_ = false;
    }
    if (finger_.LiftIfDown()) return true;
    if (strokeAt_ < stroke_.size()) {
        const engine::Vector2 at = stroke_[strokeAt_++];
        // strokeAt_ has already moved on, so the flag is true just for the last point.
        finger_.Move(at, strokeAt_ == stroke_.size());
        return true;
    }
    GGKPanel* page = menu.ggkGamePanel.get();
    LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (!page || !state) return false;

    if (const LDGetRewardPanel* reward = LDGetRewardPanel::sInstance.get(); reward && reward->IsShown()) {
        return finger_.TapObjectNamed(scenes::kLuckyDrawRewardOkName);
    }
    if (page->IsSpin()) {
        const ScratchCard* card = page->scratchCard.get();
        if (card && !card->rewardCollected && strokes_ < kMaxStrokes) {
            StartStroke();
            return true;
        }
        return finger_.TapObjectNamed(scenes::kScratchCloseButtonName);
    }
    // No card is open here, so the next one starts again at the bottom row.
    strokes_ = 0;
    if (done_) return false;
    // Tested after the branch for an open card, so a card that is open when the time runs out is
    // still finished and closed.
    if (now - sceneSince_ > kGiveUpSeconds || state->GetGGKTodayUseCount() >= GGKPanel::kFreeCards ||
        !state->IsHasGGkAmount()) {
        done_ = true;
        return false;
    }
    if (!page->gameObject().activeInHierarchy()) {
        if (menu.IsInSpining() || !menu.ggkBtn.valid()) return false;  // another game is still turning
        return finger_.TapObjectNamed(menu.ggkBtn->gameObject().name);
    }
    for (const auto& card : page->cardList) {
        if (card.valid() && card->gameObject().activeInHierarchy())
            return finger_.TapObjectNamed(card->gameObject().name);
    }
    done_ = true;
    return false;
}

void ScratchCardBot::StartStroke() {
    engine::GameObject* mask = engine_.Find(scenes::kScratchMaskName);
    const auto* rect = mask ? mask->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // Rows from the bottom up, alternating direction, close enough that the discs meet.
    const engine::Rect area = rect->worldRect();
    // The first row lies at 6% of the height and each later one 9% higher, so with strokes_ at 5
    // the row is at 51%.
    const float y = area.y + area.height * (0.06f + 0.09f * static_cast<float>(strokes_));
    const bool rightwards = strokes_ % 2 == 0;
    stroke_.clear();
    for (float x = area.x + 10; x <= area.xMax() - 10; x += kStepPixels) {
        // Going left mirrors x within the area: for one from 100 to 500, the points 110, 150 and
        // 190 become 490, 450 and 410.
        stroke_.push_back({rightwards ? x : area.x + area.xMax() - x, y});
    }
    // Counted even when the area is under 20 wide and gives no points, so that the stroke limit is
    // still reached and the card gets closed.
    ++strokes_;
    if (stroke_.empty()) return;
    finger_.Down(stroke_.front());
    // Point 0 was used for the press, so BeforeFrame goes on with point 1.
    strokeAt_ = 1;
}

}  // namespace app
