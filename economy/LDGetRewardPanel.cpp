/*
 * Shows a lucky-draw win while its payment is still under way. ShowReward counts the row, queues
 * the grant and then opens the panel with a crediting text; the queue's answer later replaces that
 * text if the panel still shows the same win. The grant id remembered in the panel ties an answer
 * to its win. Closing the panel cancels nothing, and a refusal it can no longer show goes out as a
 * message.
 */
#include "economy/LDGetRewardPanel.h"

#include <cmath>

#include "economy/GrantQueue.h"
#include "economy/LDDataCtrl.h"
#include "economy/LDMoneyPanel.h"
#include "economy/RewardRow.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "host/BonanzaSDK.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void LDGetRewardPanel::Awake() {
    sInstance = this;
    if (okBtn.valid()) okBtn->onClick.AddListener([this] { OnClickOk(); });
}

void LDGetRewardPanel::OnDestroy() {
    // A newer panel may have registered itself in Awake before this one is destroyed; its
    // registration must stay.
    if (sInstance.get() == this) sInstance = nullptr;
}

bool LDGetRewardPanel::IsShown() const { return mainObj.valid() && mainObj->activeInHierarchy(); }

void LDGetRewardPanel::ShowWin(int rewardID, int type, float value) {
    if (mainObj.valid()) mainObj->SetActive(true);
    if (mainAni.valid()) {
        mainAni->SetEnabled(true);
        mainAni->Play(kShowState);
    }
    // Both parts are hidden first, so the previous win's kind does not stay visible beside the new
    // one. Any type other than cash is shown as coins.
    if (moneyPart.valid()) moneyPart->SetActive(false);
    if (coinPart.valid()) coinPart->SetActive(false);
    rewardType = type;
    const bool cash = type == RewardRow::kRewardTypeCash;
    engine::Handle<engine::GameObject>& part = cash ? moneyPart : coinPart;
    engine::Handle<engine::GameObject>& digit = cash ? moneyDigit : coinDigit;
    if (part.valid()) part->SetActive(true);
    // The table's value as it stands: no currency conversion, coins in whole numbers.
    if (digit.valid() && showNumber) showNumber(*digit, cash ? value : std::trunc(value));
    Log::printc("ldreward get", rewardID);
    ShowStatus(kCreditingText);
}

void LDGetRewardPanel::ShowReward(int rewardID, int type, float value) {
    // Counted at once, so the next play's draw already sees the row's limits; the count
    // and the grant are saved durably before the win shows.
    LDDataCtrl::GetRewardID(rewardID);
    paid_ = false;
    // The answer can arrive after the panel is destroyed, so the callback holds a handle it can
    // test instead of a bare this.
    const engine::Handle<LDGetRewardPanel> self(this);
    // Taken before Enqueue, so the id is already set whenever the answer comes. Nothing may be
    // enqueued between the two calls, or the id would belong to another grant.
    shownGrant_ = GrantQueue::NextId();
    GrantQueue::Enqueue(GrantQueue::kLuckyDraw, rewardID,
                        [self](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>&) {
                            const bool credited = grant.state == GrantQueue::State::Credited;
                            Log::printc("ldreward success", credited);
                            // If grant 7 is still open when grant 8 is shown, the answer for 7
                            // leaves the paid flag and the status text alone; were 7 refused, the
                            // player gets the message below instead.
                            const bool ownWin = self && self->shownGrant_ == grant.id;
                            if (ownWin) {
                                self->paid_ = credited;
                                self->ShowStatus(credited ? kPaidText : kRefusedText);
                            }
                            // Closed or showing a later win: the panel cannot tell it.
                            const bool told = ownWin && self->mainObj.valid() && self->mainObj->activeInHierarchy();
                            if (!credited && !told) MessageCtrl::ShowMessage(GrantQueue::kNotPaidText);
                        });
    // Comes after Enqueue because the win may show only once the grant is stored. It also resets
    // the status to the crediting text, so the answer's text has to be written later than this.
    ShowWin(rewardID, type, value);
}

void LDGetRewardPanel::OnClickOk() {
    if (mainObj.valid()) mainObj->SetActive(false);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) sdk->UpdateUserInfo(nullptr);
    if (LDMoneyPanel* money = LDMoneyPanel::sInstance.get()) {
        // Without a button the effect starts from the panel's own position.
        const engine::Vector3 from = okBtn.valid() ? okBtn->transform().position() : transform().position();
        money->FlyEffect(from, rewardType, 0);
    }
}

void LDGetRewardPanel::ShowStatus(const std::string& text) {
    if (statusText.valid()) statusText->text = text;
}

void LDGetRewardPanel::ResetStatics() { sInstance = nullptr; }
