/*
 * Feeds the lucky-draw store's counters to the overloads inherited from RewardRow, which do the
 * actual limit checks for both methods.
 */
#include "economy/CLDRewardPool.h"

#include "economy/LDDataCtrl.h"

bool CLDRewardPool::IsCanUse() const {
    return IsCanUse(LDDataCtrl::s_TodayRewardPoolCount, LDDataCtrl::s_LifeRewardPoolCount);
}

int32_t CLDRewardPool::GetCanUseAmount() const {
    return GetCanUseAmount(LDDataCtrl::s_TodayRewardPoolCount, LDDataCtrl::s_LifeRewardPoolCount,
                           LDDataCtrl::s_ActiveRewardPool);
}
