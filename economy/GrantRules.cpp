#include "economy/GrantRules.h"

#include <string>

#include "economy/LDDataCtrl.h"
#include "economy/PiggyBank.h"
#include "economy/PropCtrl.h"
#include "platform/engine/Prefs.h"

void GrantRules::Apply(const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>& reward) {
    const std::string& feature = grant.feature;
    const bool refused = grant.state == GrantQueue::State::Refused;
    if (feature == GrantQueue::kTaskStar) {
        // A star is a coin reward; settled by the balance after a restart, the answer's
        // type is unknown and the row's own type stands.
        const bool star = !reward || reward->RewardType == RewardInCustomEvent::RewardTypeCoin;
        if (!refused && star) PropCtrl::AddTaskStar();
        return;
    }
    if (!refused) return;
    if (feature == GrantQueue::kLuckyDraw) {
        LDDataCtrl::ReleaseRewardID(grant.row);
    } else if (feature == GrantQueue::kJarStage) {
        const int stage = PiggyBank::StageOfRow(grant.row);
        if (stage > 0) engine::Prefs::SetInt(PiggyBank::kTaskRewardKeyPrefix + std::to_string(stage), 0);
        for (int i = 0; i < grant.extra; ++i) PropCtrl::AddTaskStar();
    } else if (feature != GrantQueue::kDebug) {
        PropCtrl::ReleaseRewardID(grant.row);
    }
}
