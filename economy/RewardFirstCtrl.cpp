/*
 * Pays the welcome reward as one or more grants of a single reward row and decides when it counts
 * as arrived. A click works out how many grants are still missing and launches them one by one.
 * Each launch first counts its grant on the row and then queues it, and the queue's answer
 * triggers both a balance refresh and the visible feedback. The arrival flag is persistent and is
 * set from the refreshed balance or from the row's life counter, so it does not depend on the
 * panel still existing.
 */
#include "economy/RewardFirstCtrl.h"

#include <algorithm>
#include <cmath>

#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/GrantQueue.h"
#include "economy/MoneyPanel.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "host/BonanzaSDK.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Text.h"

namespace {

// Row ids start at 1 and the list at 0, so row 37 is read from element 36. A row outside the list,
// or a list not loaded yet, reads as 0 grants.
int LifeCount(int rewardID) {
    const auto& counts = PropCtrl::s_LifeRewardPoolCount;
    return rewardID >= 1 && rewardID <= static_cast<int>(counts.size()) ? counts[static_cast<size_t>(rewardID - 1)] : 0;
}

// Grants the row still allows today and in the player's life; 0 without the row.
int RowGrantsLeft(int rewardID) {
    const auto& rows = DataMgr::s_RewardPoolList;
    if (rewardID < 1 || rewardID > static_cast<int>(rows.size())) return 0;
    return std::max(0, rows[static_cast<size_t>(rewardID - 1)].GetCanUseAmount());
}

}  // namespace

int RewardFirstCtrl::RewardID() { return PropCtrl::IsSuperVersion4() ? kCoinRewardID : kCashRewardID; }

int RewardFirstCtrl::LaunchCount() { return PropCtrl::IsSuperVersion4() ? 1 : kCashLaunches; }

bool RewardFirstCtrl::IsAllGranted() {
    // Queued grants are counted already; they count as granted once the SDK settled them.
    for (const GrantQueue::Grant& grant : GrantQueue::Grants()) {
        // One unsettled first-login grant is enough to say no, because its count may still be
        // given back.
        if (!grant.settled() && grant.feature == GrantQueue::kFirstLogin) return false;
    }
    return LifeCount(RewardID()) >= LaunchCount();
}

bool RewardFirstCtrl::IsArrived() { return engine::Prefs::GetInt(kArrivedKey, 0) != 0; }

void RewardFirstCtrl::MarkArrived() {
    engine::Prefs::SetInt(kArrivedKey, 1);
    engine::Prefs::Save();
}

void RewardFirstCtrl::Awake() {
    bClick = false;
    const engine::Handle<RewardFirstCtrl> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnClickOK();
        });
    // The reward is fixed in dollars and multiplied by the currency rate: a rate of 1.5 shows 15
    // in local money.
    const float local = BonanzaHelper::GetMoneyK() * kRewardDollars;
    // A damaged currency rate shows no amount rather than a wrong one.
    if (m_MoneyText) {
        m_MoneyText->text = std::isfinite(local) && local >= 0
                                ? BonanzaHelper::GetMoneyFlag() + MoneyPanel::GetMoneyStr(local)
                                : std::string();
    }
    const bool isNew = PropCtrl::IsSuperVersion4();
    if (version1Part) version1Part->SetActive(!isNew);
    if (version2Part) version2Part->SetActive(isNew);
}

void RewardFirstCtrl::OnClickOK() {
    // Nothing but Awake clears this flag, so a second press cannot launch the batch twice.
    if (bClick) return;
    bClick = true;
    if (MessageCtrl::s_PlayButtonClick) MessageCtrl::s_PlayButtonClick();
    bAni = false;
    bMessage = false;
    const int rewardID = RewardID();
    // The grants still missing, capped by what the row allows now. With 5 launches, 2 already
    // counted and 2 left today, min(3, 2) launches 2. A result of 0 or less skips the loop, and
    // the panel still closes.
    const int launches = std::min(LaunchCount() - LifeCount(rewardID), RowGrantsLeft(rewardID));
    const engine::Handle<RewardFirstCtrl> self(this);
    for (int i = 0; i < launches; ++i) {
        // The starts are spaced out: five launches begin at 0, 0.2, 0.4, 0.6 and 0.8 seconds, all
        // before the close at 1.2.
        Invoke(
            [self, rewardID] {
                if (self) self->LaunchOnce(rewardID);
            },
            kLaunchEverySeconds * static_cast<float>(i));
    }
    Invoke(
        [self] {
            if (self) self->OnClose();
        },
        kCloseAfterSeconds);
}

void RewardFirstCtrl::LaunchOnce(int rewardID) {
    if (rewardID == kCashRewardID) Log::printc("login reward get");
    // Counted as it is queued, in the grant's own durable commit; a refusal gives it back.
    PropCtrl::GetRewardID(rewardID);
    const engine::Handle<RewardFirstCtrl> self(this);
    GrantQueue::Enqueue(GrantQueue::kFirstLogin, rewardID,
                        [self, rewardID](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>&) {
                            const bool success = grant.state == GrantQueue::State::Credited;
                            Log::printc("login reward bSuccess", success);
                            if (BonanzaSDK* bonanza = BonanzaSDK::Instance()) {
                                // The arrival check is static and sits outside the handle test
                                // below, so it runs even if the panel is gone by the time the
                                // balance comes back.
                                bonanza->UpdateUserInfo([rewardID](bool) { CheckArrival(rewardID); });
                            }
                            if (self) self->OnAnswer(rewardID, success);
                        });
}

void RewardFirstCtrl::OnAnswer(int rewardID, bool success) {
    if (success) {
        // Several grants may be answered, but bAni lets just the first credited one play the
        // effect. bMessage does the same for the failure message.
        if (bAni || !MoneyPanel::s_Instance) return;
        bAni = true;
        if (rewardID == kCashRewardID) {
            if (effectObj)
                MoneyPanel::s_Instance->FlyEffect(effectObj->transform().position(), MoneyPanel::kEffectCash, 0);
        } else {
            MoneyPanel::s_Instance->FlyEffect(MoneyPanel::kEffectCoin, 0);
        }
        return;
    }
    if (bMessage) return;
    bMessage = true;
    MessageCtrl::ShowMessage(kNoNetworkMessage);
}

void RewardFirstCtrl::CheckArrival(int rewardID) {
    BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return;
    bool arrived = false;
    if (rewardID == kCashRewardID) {
        const float dollars = BonanzaHelper::GetMyMoneyUS();
        Log::printc("login reward money", dollars);
        arrived = dollars >= kArrivedDollars;
    } else {
        const int coins = sdk->GetCoin();
        Log::printc("login reward money", coins);
        arrived = coins > kArrivedAboveCoins;
    }
    // The coin test is strict, so 9999 is not enough and 10000 is. A spent balance fails both
    // tests, which is why the counted grants are accepted as well.
    if (arrived || IsAllGranted()) MarkArrived();
}

void RewardFirstCtrl::OnClose() { gameObject().SetActive(false); }
