/*
 * Fills the cells of the open card and pays its reward row. SetRewards begins a card: it stores
 * the row and card index, clears the paid flag and draws the cells from the icon list, with
 * CreateRewardBG adding the prize highlight. ShowRewards ends it, called by ScratchMask or through
 * FastDoing: the menu's panel gets the row, while LuckyDrawCtrl counts the play and marks the card
 * used. The cells are reused from card to card, so each laying sets picture, label, scale and
 * height afresh.
 */
#include "luckydraw/ScratchCard.h"

#include <string>

#include "economy/JsonDataMgr.h"
#include "economy/LDResCtrl.h"
#include "foundation/NumberFormats.h"
#include "host/CompanySDKInterfaces.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchMask.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace {

bool IsCorner(int index) { return index == 0 || index == 2 || index == 6 || index == 8; }

engine::Text* LabelOf(engine::Image& cell) {
    for (engine::Transform* child : cell.transform().children()) {
        if (auto* text = child->gameObject().GetComponent<engine::Text>()) return text;
    }
    return nullptr;
}

void Place(engine::Image& cell, float scale, float y) {
    cell.transform().SetLocalScale({scale, scale, 1});
    if (auto* rect = cell.gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
}

}  // namespace

void ScratchCard::SetRewards(const std::vector<int>& iconList, int rewardID_, int cardid) {
    rewardID = rewardID_;
    cardIndex = cardid;
    rewardCollected = false;
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
    for (int i = 0; i < kCellCount && i < static_cast<int>(itemImages.size()); ++i) {
        engine::Image* cell = itemImages[static_cast<size_t>(i)].get();
        if (!cell) continue;
        engine::Text* label = LabelOf(*cell);
        if (label) label->text.clear();
        // Cells past the end of a short list read as 0 and are therefore laid as prize cells.
        const int entry = i < static_cast<int>(iconList.size()) ? iconList[static_cast<size_t>(i)] : 0;
        if (entry <= 0) {
            // With no row for the id, the prize falls back to the coin picture and a value of 0.
            const bool money = row && row->IsMoney();
            cell->sprite = money ? moneySpr : coinSpr;
            const std::string value = row ? foundation::NumberFormats::Shortest(row->m_Value) : "0";
            if (label) label->text = money ? "$" + value : value;
            // The highlight lies beneath the prize, inside the cell's slot.
            if (auto* slot = cell->transform().parent()) CreateRewardBG(*slot, i);
            // The new highlight was added to the slot after the cell and would cover it; moving
            // the cell to the end puts the prize on top again.
            cell->transform().SetAsLastSibling();
            if (cell->sprite) cell->SetNativeSize();
            Place(*cell, kPrizeScale, kPrizeRaise);
        } else {
            cell->sprite = LDResCtrl::GetThemeIcon(entry);
            if (cell->sprite) cell->SetNativeSize();
            // Undoes the enlargement and the raise this cell keeps if it held the prize on the
            // previous card.
            Place(*cell, 1, 0);
        }
    }
}

void ScratchCard::CreateRewardBG(engine::Transform& root, int index) {
    // One highlight is kept at a time: the old one goes first, even when there is no template to
    // make another.
    if (rewardBGEffect.valid()) gameObject().engine().Destroy(*rewardBGEffect);
    if (!cloneRewardBG.valid()) return;
    engine::GameObject& effect = gameObject().engine().Instantiate(cloneRewardBG, &root);
    const size_t look = IsCorner(index) ? 1 : 0;
    if (auto* image = effect.GetComponent<engine::Image>();
        image && look < iconEffectSpr.size() && iconEffectSpr[look]) {
        image->sprite = iconEffectSpr[look];
    }
    effect.SetActive(true);
    rewardBGEffect = &effect;
}

void ScratchCard::ShowRewards() {
    if (rewardCollected) return;
    CompanySDKInterfaces::Statistics::Upload103Statistics(GGKPanel::kStatFunID, kStatPlay, "", "", "");
    // Set before the reward panel opens, so a further call arriving meanwhile finds the card
    // already paid.
    rewardCollected = true;
    if (maskImage.valid()) maskImage->SetEnabled(false);
    LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (state) state->AddTodayUseCount();
    if (LuckyDrawMenu* menu = LuckyDrawMenu::sInstance.get()) menu->ShowGetRewardPanel(rewardID);
    if (state) state->UsedGGKCard(cardIndex);
}

bool ScratchCard::IsDoing() const {
    // Ten cleared texels still count as untouched, eleven as started.
    return !rewardCollected && scratchMask.valid() && scratchMask->scratchedPixels > kStartedPixels;
}
