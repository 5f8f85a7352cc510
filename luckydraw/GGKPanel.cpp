/*
 * Drives the scratch-card tab as two views that take turns: a grid of tiles and one open card. The
 * tiles are built from the deal held by LuckyDrawCtrl, and a tile's click swaps the views, marks a
 * card as open there and makes the scratch card with its icons. Closing swaps back, clears the
 * mark and refreshes the grid, in that order, since clearing it can bring a new deal. A repeating
 * timer shows the time left and reacts to the flag that a new day has come.
 */
#include "luckydraw/GGKPanel.h"

#include <string>

#include "ads/AdCtrl.h"
#include "economy/LDDataCtrl.h"
#include "economy/LDSoundCtrl.h"
#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "luckydraw/CThemeData.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ThemeCard.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"

namespace {

bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object.valid()) object->SetActive(shown);
}

}  // namespace

void GGKPanel::Awake() {
    if (closeBtn.valid()) closeBtn->onClick.AddListener([this] { OnCloseActionView(); });
    if (unlockBtn.valid()) unlockBtn->onClick.AddListener([this] { UnlockCard(); });
    if (thanksBtn.valid()) thanksBtn->onClick.AddListener([this] { ThanksCard(); });
}

void GGKPanel::Start() { LayoutForScreen(); }

void GGKPanel::OnDestroy() {
    // A card left open when the scene goes lets the waiting day's deal happen.
    if (LuckyDrawCtrl::sInstance && IsSpin()) LuckyDrawCtrl::sInstance->SetGGKCardOpen(false);
}

void GGKPanel::LayoutForScreen() {
    if (laidOut_) return;
    laidOut_ = true;
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = rect->sizeDelta().x, h = rect->sizeDelta().y;
    if (cardScrollRect.valid()) {
        const float s = w < kListWidth ? w / kListWidth : 1;
        cardScrollRect->transform().SetLocalScale({s, s, 1});
        // Dividing by the scale keeps the height on screen: width 800 gives 0.8, and with height
        // 2000 the view is (2000 - 390) / 0.8 = 2012.5 units tall.
        if (auto* view = cardScrollRect->rectTransform()) view->SetSizeDelta({kListWidth, (h - kListMargin) / s});
    }
    if (actionViewPart.valid()) {
        float s = w < kListWidth ? w / kActionWidth : 1;
        // A short screen can lower the scale further: height 1485 allows at most 1485 / 1980 =
        // 0.75.
        if (h < kActionHeight) s = std::min(s, h / kActionHeight);
        actionViewPart->transform().SetLocalScale({s, s, 1});
    }
}

bool GGKPanel::IsSpin() const { return Shown(actionViewPart.get()); }

int GGKPanel::ShownCards() const {
    int shown = 0;
    for (const auto& card : cardList) {
        if (card.valid() && card->gameObject().activeSelf()) ++shown;
    }
    return shown;
}

void GGKPanel::UpdateList() {
    LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (!state) return;
    // A different deal makes the tiles' indices and rows stale, so they are rebuilt. Within the
    // same deal, used tiles are only hidden and the rest move up to close the gaps.
    if (lastRewardList != state->ggkRewardList) {
        RefreshCardList();
        return;
    }
    int slot = 0;
    for (const auto& card : cardList) {
        if (!card.valid()) continue;
        const bool shown = !state->IsUsedGGKCard(card->cardIndex);
        card->gameObject().SetActive(shown);
        if (shown) PlaceInList(card->gameObject(), slot++);
    }
    UpdateNextCard(ShownCards() < kFewCards);
}

void GGKPanel::RefreshCardList() {
    Log::printc("RefreshCardList");
    SetShown(cardViewPart, true);
    SetShown(actionViewPart, false);
    for (const auto& card : cardList) {
        if (card.valid()) gameObject().engine().Destroy(card->gameObject());
    }
    cardList.clear();
    // Emptied before the early return below, so a rebuild that could not run differs from any
    // dealt list and the next UpdateList tries again.
    lastRewardList.clear();
    LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (!state || !cloneCard.valid() || !cardRoot.valid()) return;
    std::string debug;
    bool first = true;
    for (int k = 0; k < static_cast<int>(state->ggkRewardList.size()); ++k) {
        const int row = state->ggkRewardList[static_cast<size_t>(k)];
        lastRewardList.push_back(row);
        debug += std::to_string(k) + ":" + std::to_string(row) + "\n";
        // Used rows are recorded above before being skipped, because UpdateList compares the whole
        // deal. From here k stays the index in the deal, while the slot counts only tiles made:
        // with card 0 used, card 1 sits in slot 0.
        if (state->IsUsedGGKCard(k)) continue;
        engine::GameObject& object = gameObject().engine().Instantiate(cloneCard, &cardRoot->transform());
        object.name = "Card " + std::to_string(k);
        object.transform().SetLocalScale({1, 1, 1});
        PlaceInList(object, static_cast<int>(cardList.size()));
        if (auto* button = object.GetComponent<engine::Button>())
            button->onClick.AddListener([this, k] { OnClickCard(k); });
        auto* card = object.GetComponent<ThemeCard>();
        if (!card) continue;
        card->UpdateInfo(k);
        cardList.emplace_back(card);
        // Stopped on each tile; UpdateTipsEffect starts it again for the first unused card, the
        // one that carries the hint.
        if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(false);
        if (first) UpdateTipsEffect(object);
        first = false;
    }
    Log::printc("ggk reward", debug);
    UpdateNextCard(ShownCards() < kFewCards);
}

void GGKPanel::PlaceInList(engine::GameObject& entry, int slot) const {
    auto* rect = entry.GetComponent<engine::RectTransform>();
    if (!rect || listColumns <= 0) return;
    const int column = slot % listColumns, line = slot / listColumns;
    const float left = -cellWidth * (listColumns - 1) / 2;
    rect->SetAnchoredPosition({left + column * cellWidth, -cellHeight / 2 - line * cellHeight});
    // The content grows with the list so the scroll view reaches its end.
    if (auto* content = cardRoot.valid() ? cardRoot->GetComponent<engine::RectTransform>() : nullptr) {
        engine::Vector2 size = content->sizeDelta();
        // Only ever grows: slot 3 needs 2 * 330 = 660, and a taller content keeps its height.
        size.y = std::max(size.y, (line + 1) * cellHeight);
        content->SetSizeDelta(size);
    }
}

void GGKPanel::UpdateTipsEffect(engine::GameObject& card) {
    if (!effectTipsObj.valid()) return;
    // There is one effect object for the whole list, so it is moved to the card rather than
    // copied.
    effectTipsObj->transform().SetParent(&card.transform(), false);
    effectTipsObj->transform().SetLocalPosition({0, 0, 0});
    effectTipsObj->transform().SetLocalScale({1, 1, 1});
    effectTipsObj->SetActive(true);
    if (auto* animator = card.GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void GGKPanel::UpdateNextCard(bool bShow) {
    if (!nextTimeCard.valid()) return;
    if (!bShow) {
        nextTimeCard->SetActive(false);
        if (nextTimeText.valid()) nextTimeText->text.clear();
        ClearNextTimer();
        return;
    }
    nextTimeCard->SetActive(true);
    nextTimeCard->transform().SetAsLastSibling();
    // The count of shown cards is also the first free slot, so the countdown tile follows the last
    // card.
    PlaceInList(*nextTimeCard, ShownCards());
    StartNextTimer();
}

// Ticks once at once, so the text is right before the first interval has passed, then repeats
// while the tile is shown.
void GGKPanel::StartNextTimer() {
    ClearNextTimer();
    auto tick = [this] {
        if (nextTimeText.valid()) nextTimeText->text = LDDataCtrl::GetLeftTimeStr();
        if (!LDDataCtrl::s_IsCheckRefresh) return;
        // Cleared before UpdateList, which can come back to StartNextTimer through UpdateNextCard
        // and would otherwise meet the same flag again.
        LDDataCtrl::s_IsCheckRefresh = false;
        ClearNextTimer();
        // The new day's cards replace the empty list (an open card keeps its deal).
        if (!IsSpin()) UpdateList();
    };
    tick();
    // The first tick may have refreshed the list, and that may have started a timer or hidden the
    // tile. Testing both keeps a second timer from running beside the first.
    if (!nextTimeTimer.valid() && !LDDataCtrl::s_IsCheckRefresh && nextTimeCard.valid() && nextTimeCard->activeSelf()) {
        nextTimeTimer = InvokeRepeating(tick, kCountdownSeconds, kCountdownSeconds);
    }
}

void GGKPanel::ClearNextTimer() {
    if (nextTimeTimer.valid()) CancelInvoke(nextTimeTimer);
    // An empty handle is how StartNextTimer knows that no timer runs.
    nextTimeTimer = {};
}

void GGKPanel::OnClickCard(int cardIndex) {
    LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (!state || IsSpin()) return;
    // The limit is tested on the click, so the tiles stay visible and lead to the unlock panel
    // once three uses are counted.
    if (state->GetGGKTodayUseCount() >= kFreeCards) {
        SetShown(unlockPanel, true);
        return;
    }
    if (cardIndex < 0 || static_cast<size_t>(cardIndex) >= state->ggkRewardList.size()) return;
    const int row = state->ggkRewardList[static_cast<size_t>(cardIndex)];
    if (row < 0) return;
    if (LDSoundCtrl* sound = LDSoundCtrl::sInstance.get()) sound->PopGGKPanel();
    if (LuckyDrawMenu* menu = LuckyDrawMenu::sInstance.get()) menu->ShowBtns(false);
    SetShown(cardViewPart, false);
    SetShown(actionViewPart, true);
    // From here a day change only marks its deal as waiting, so the index and row given to this
    // card stay true until it closes.
    state->SetGGKCardOpen(true);
    if (actionShowCard.valid()) actionShowCard->UpdateInfo(cardIndex);
    const int themes = static_cast<int>(state->ggkThemeList.size());
    // Themes repeat along the list: with five of them, card 7 takes entry 2.
    const int theme = themes > 0 ? state->ggkThemeList[static_cast<size_t>(cardIndex % themes)] : 0;
    const std::vector<int> grid = CThemeData::CreateIconList(row, theme);
    if (scratchCard.valid()) gameObject().engine().Destroy(scratchCard->gameObject());
    scratchCard = nullptr;
    if (!cloneScratchCard.valid()) return;
    engine::Transform* parent = scratchCardRoot.valid() ? &scratchCardRoot->transform() : &transform();
    engine::GameObject& object = gameObject().engine().Instantiate(cloneScratchCard, parent);
    object.SetActive(true);
    if (auto* card = object.GetComponent<ScratchCard>()) {
        scratchCard = card;
        card->SetRewards(grid, row, cardIndex);
    }
}

void GGKPanel::OnCloseActionView() {
    // A busy card is hurried and stays open; closing takes another press once it is no longer
    // doing anything.
    if (scratchCard.valid() && scratchCard->IsDoing()) {
        scratchCard->FastDoing();
        return;
    }
    if (LuckyDrawMenu* menu = LuckyDrawMenu::sInstance.get()) menu->ShowBtns(true);
    SetShown(cardViewPart, true);
    SetShown(actionViewPart, false);
    if (scratchCard.valid()) gameObject().engine().Destroy(scratchCard->gameObject());
    scratchCard = nullptr;
    // Comes before UpdateList because it may deal the waiting day on the spot; UpdateList then
    // compares against the new rows.
    if (LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->SetGGKCardOpen(false);
    UpdateList();
}

void GGKPanel::UnlockCard() {
    AdCtrl* ads = AdCtrl::instance.get();
    if (!ads) return;
    // The unlock waits for the ad's callback. Without an AdCtrl nothing happens and the panel
    // stays up.
    ads->ShowContinueAds(
        [this] {
            CompanySDKInterfaces::Statistics::Upload103Statistics(GGKPanel::kStatFunID, kStatVideo, "", "", "");
            UnlockFinish();
        },
        this);
}

void GGKPanel::UnlockFinish() {
    // The limit itself does not move: the count goes back to 0, so three more uses fit under it.
    if (LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->ResetGGKTodayUseCount();
    SetShown(unlockPanel, false);
}

// The count is left alone, so the next tile click brings the panel up again.
void GGKPanel::ThanksCard() { SetShown(unlockPanel, false); }
