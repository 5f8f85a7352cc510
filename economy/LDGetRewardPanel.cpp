/*
 * Shows a lucky-draw win and takes it through a queue kept in Prefs until the service answers.
 * ShowReward counts the row, appends the win and calls ResolvePendingRewards, which launches the
 * front entry; OnAnswer removes that entry and calls back for the next one. The queue state is
 * static, so crediting goes on without a panel, and the panel is touched only to update its
 * status. Everything rests on one launch at a time, because an answer is matched to the front of
 * the queue.
 */
#include "economy/LDGetRewardPanel.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <sstream>

#include "economy/LDDataCtrl.h"
#include "economy/LDMoneyPanel.h"
#include "economy/RewardRow.h"
#include "foundation/Log.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Text.h"

using engine::Prefs;

void LDGetRewardPanel::Awake() {
    sInstance = this;
    if (okBtn.valid()) okBtn->onClick.AddListener([this] { OnClickOk(); });
}

void LDGetRewardPanel::OnDestroy() {
    // Another panel may have taken the slot since, and it must not be cleared by this one going
    // away.
    if (sInstance.get() == this) sInstance = nullptr;
}

bool LDGetRewardPanel::IsShown() const { return mainObj.valid() && mainObj->activeInHierarchy(); }

void LDGetRewardPanel::ShowReward(int rewardID, int type, float value) {
    if (mainObj.valid()) mainObj->SetActive(true);
    if (mainAni.valid()) {
        mainAni->SetEnabled(true);
        mainAni->Play(kShowState);
    }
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
    // Counted at once, so the next play's draw already sees the row's limits.
    LDDataCtrl::GetRewardID(rewardID);

    // With a currency rate of 2, a cash value of 1.239 becomes 2.478 and is stored as 2.48. Any
    // type other than cash is stored as coins.
    PendingReward pending;
    pending.rewardID = rewardID;
    pending.type = cash ? RewardRow::kRewardTypeCash : RewardRow::kRewardTypeCoin;
    // What the service credits: cash in the shown currency, to the cent; whole coins.
    pending.amount = cash ? std::round(value * CompanySDKInterfacesBonanza::GetLocalCurrency() * 100) / 100
                          : static_cast<double>(std::llround(value));
    std::vector<PendingReward> list = LoadPending();
    // Serials stay unique across runs, so an earlier run's answer never marks this showing.
    for (const PendingReward& earlier : list) s_Serial = std::max(s_Serial, earlier.serial);
    // If the stored wins carry serials 3 and 5 and the counter is still 0 after a restart, this
    // win gets 6.
    pending.serial = ++s_Serial;
    shownSerial_ = pending.serial;
    paid_ = false;
    ShowStatus(kCreditingText);
    list.push_back(pending);
    // Saved before the call below, which reads the queue back from Prefs and not from this list.
    SavePending(list);
    // Returns at once while an earlier win awaits its answer; OnAnswer then launches this one in
    // its turn.
    ResolvePendingRewards();
}

void LDGetRewardPanel::OnClickOk() {
    // Closing the panel does not cancel the win, which stays queued until it is answered.
    if (mainObj.valid()) mainObj->SetActive(false);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) sdk->UpdateUserInfo(nullptr);
    if (LDMoneyPanel* money = LDMoneyPanel::sInstance.get()) {
        const engine::Vector3 from = okBtn.valid() ? okBtn->transform().position() : transform().position();
        money->FlyEffect(from, rewardType, 0);
    }
}

void LDGetRewardPanel::ShowStatus(const std::string& text) {
    if (statusText.valid()) statusText->text = text;
}

double LDGetRewardPanel::Balance(int type) {
    return type == RewardRow::kRewardTypeCash ? static_cast<double>(CompanySDKInterfacesBonanza::GetCash())
                                              : static_cast<double>(CompanySDKInterfacesBonanza::GetCoin());
}

void LDGetRewardPanel::ResolvePendingRewards() {
    // A second launch now would break the rule that the answer belongs to the front entry.
    if (s_Awaiting) return;
    std::vector<PendingReward> list = LoadPending();
    if (list.empty()) return;
    BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return;
    if (!CompanySDKInterfacesBonanza::IsSDKReady()) {
        if (!s_RetryScheduled) {
            // The flag keeps several calls from each starting a timer. The timer clears it before
            // calling again, so polling can continue while the service stays unready.
            s_RetryScheduled = true;
            sdk->Invoke([] {
                s_RetryScheduled = false;
                ResolvePendingRewards();
            }, kReadyPollSeconds);
        }
        return;
    }
    if (!s_EarlierRunChecked) {
        // Done once per run and only when the service is ready, as the balance is needed. Later
        // wins of this run get their answer through OnAnswer instead.
        s_EarlierRunChecked = true;
        // Only the oldest win is ever launched; an earlier run may have ended before its
        // answer. When the account shows the credit it is paid: settle it.
        PendingReward& front = list.front();
        // With 10.00 before and an amount of 0.25, a balance of 10.25 passes the limit of 10.245
        // and settles the win; 10.00 does not, and the win is launched again. A negative balance
        // before means it was never launched, so there is nothing to settle.
        if (front.before >= 0 &&
            Balance(front.type) >= front.before + front.amount - kBalanceTolerance) {
            Log::printc("ldreward settled", front.rewardID);
            list.erase(list.begin());
            SavePending(list);
            if (list.empty()) return;
        }
    }
    // Taken afresh, since the erase above may have brought another win to the front.
    PendingReward& front = list.front();
    front.before = Balance(front.type);
    // The balance must be on disk before the launch, or a restart would have nothing to compare
    // the account with.
    SavePending(list);
    // Set before the launch: an answer arriving inside the call clears it, and setting it
    // afterwards would block the queue for good.
    s_Awaiting = true;
    // The callback captures no panel, so it still works after the scene has closed.
    sdk->LaunchEvent(front.rewardID, [](bool bSuccess, const std::optional<RewardInCustomEvent>&) {
        Log::printc("ldreward success", bSuccess);
        OnAnswer(bSuccess);
    });
}

void LDGetRewardPanel::OnAnswer(bool bSuccess) {
    s_Awaiting = false;
    std::vector<PendingReward> list = LoadPending();
    if (list.empty()) return;
    // Copied, because the erase below would leave a reference pointing at the next win.
    const PendingReward front = list.front();
    list.erase(list.begin());
    // The entry goes whether the win was paid or refused, so a refused win is not launched again.
    SavePending(list);
    // A refused win was not paid: its count goes back.
    if (!bSuccess) LDDataCtrl::ReleaseRewardID(front.rewardID);
    // The panel may be showing a later win by now; only the answer with its own serial may change
    // its status.
    if (LDGetRewardPanel* panel = sInstance.get(); panel && panel->shownSerial_ == front.serial) {
        panel->paid_ = bSuccess;
        panel->ShowStatus(bSuccess ? kPaidText : kRefusedText);
    }
    ResolvePendingRewards();
}

std::vector<LDGetRewardPanel::PendingReward> LDGetRewardPanel::LoadPending() {
    std::vector<PendingReward> list;
    std::stringstream in(Prefs::GetString(kPendingKey, ""));
    std::string entry;
    while (std::getline(in, entry, ';')) {
        if (entry.empty()) continue;
        PendingReward pending;
        std::stringstream fields(entry);
        char c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        fields >> pending.rewardID >> c1 >> pending.type >> c2 >> pending.amount >> c3 >> pending.before >> c4 >>
            pending.serial;
        // An entry reads like 61,1,0.5,10,3. One with a missing field or another separator is
        // skipped, and the rest still load.
        if (fields.fail() || c1 != ',' || c2 != ',' || c3 != ',' || c4 != ',') {
            Log::printc("ldreward: unreadable pending entry skipped", entry);
            continue;
        }
        list.push_back(pending);
    }
    return list;
}

void LDGetRewardPanel::SavePending(const std::vector<PendingReward>& list) {
    std::string text;
    // fmt writes a double in the shortest form that reads back to the same value, so amounts and
    // balances survive storage unchanged.
    for (const PendingReward& p : list) text += fmt::format("{},{},{},{},{};", p.rewardID, p.type, p.amount, p.before, p.serial);
    Prefs::SetString(kPendingKey, text);
    // A win in flight must survive a crash in this very frame.
    Prefs::Save();
}

// The wins stored in Prefs stay, and the next run resolves them as an earlier run's.
void LDGetRewardPanel::ResetStatics() {
    sInstance = nullptr;
    s_Awaiting = false;
    s_RetryScheduled = false;
    s_EarlierRunChecked = false;
    s_Serial = 0;
}
