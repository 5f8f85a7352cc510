/*
 * Switches the scene objects of one box between its closed look and its opened faces. A click only
 * notifies the grid; the box opens when it is handed a row through OnOpenBox or OnFakeOpen. Both
 * end in ShowRow, which sets the flag that blocks further clicks until SetClose. A failed grant
 * then replaces the prize of a box that is still open.
 */
#include "economy/TreasureItem.h"

#include "economy/BonanzaHelper.h"
#include "economy/CRewardPool.h"
#include "economy/DataMgr.h"
#include "economy/MoneyPanel.h"
#include "economy/OpenBoxCtrl.h"
#include "foundation/Log.h"
#include "foundation/NumberFormats.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace {

// Handles left unset in the scene are skipped, so a box may lack some of its parts.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void TreasureItem::BindButton() {
    if (!boxObj) return;
    const engine::Handle<TreasureItem> self(this);
    boxObj->onClick.AddListener([self] {
        // An open box ignores the click, so it cannot ask for a second prize.
        if (self && !self->isOpen && self->parentObj) self->parentObj->OnOpenBox(*self);
    });
}

void TreasureItem::OnOpenBox(int id) {
    Log::printc("box pays", id);
    ShowRow(id, true);
    Log::printc("领取了", id, "奖池的奖励");
}

void TreasureItem::OnFakeOpen(int id) { ShowRow(id, false); }

void TreasureItem::ShowRow(int id, bool jackpotFace) {
    const CRewardPool* row = DataMgr::GetRewardPool(id);
    rewardId = id;
    const bool jackpot = BonanzaHelper::IsJackPotReward(id);
    Show(jackPotImage, jackpot);
    if (boxObj) boxObj->gameObject().SetActive(false);
    // Clears what an earlier row left, so at most one prize face is on.
    HideFaces();
    // The grid opens only on rows with a usable amount; a missing row shows no face.
    if (row) {
        const bool cash = row->IsMoney();
        // The jackpot image depends on the row alone, the second set of faces also on a paid
        // opening: a jackpot row from OnFakeOpen gets the image with the ordinary face.
        const bool big = jackpot && jackpotFace;
        if (cash) {
            const std::string amount =
                BonanzaHelper::GetMoneyFlag() + MoneyPanel::GetMoneyStr(BonanzaHelper::GetLocalMoney(row->m_Value));
            // Both texts are filled, though only one of their faces is shown.
            SetText(moneyValueText, amount);
            SetText(moneyValueText2, amount);
            Show(big ? moneyRewardObj2 : moneyRewardObj, true);
        } else {
            const std::string amount = foundation::NumberFormats::Shortest(row->m_Value);
            SetText(coinValueText, amount);
            SetText(coinValueText2, amount);
            Show(big ? coinRewardObj2 : coinRewardObj, true);
        }
    }
    Show(effectObj, true);
    if (animator) animator->Play(kOpenState);
    Show(shadowObj, false);
    isOpen = true;
}

void TreasureItem::ShowGrantResult(bool paid) {
    // A box closed before the answer came is left as it is.
    if (paid || !isOpen) return;
    HideFaces();
    Show(jackPotImage, false);
    Show(effectObj, false);
    Show(unpaidObj, true);
}

void TreasureItem::HideFaces() {
    Show(moneyRewardObj, false);
    Show(moneyRewardObj2, false);
    Show(coinRewardObj, false);
    Show(coinRewardObj2, false);
    Show(unpaidObj, false);
}

void TreasureItem::SetClose() {
    if (boxObj) boxObj->gameObject().SetActive(true);
    isOpen = false;
    rewardId = -1;
    HideFaces();
    Show(jackPotImage, false);
    Show(effectObj, false);
    if (animator) animator->Play(kCloseState);
    Show(shadowObj, true);
}
