/*
 * Hands the main store's state to the inherited limit checks and logs rows; the calls with
 * arguments resolve to RewardRow's overloads, so they do not recurse.
 */
#include "economy/CRewardPool.h"

#include <fmt/format.h>

#include "economy/PropCtrl.h"
#include "platform/engine/Console.h"

void CRewardPool::Print() const { engine::Console::Log(fmt::format("{} {}", m_ID, m_Value)); }

bool CRewardPool::IsCanUse() const {
    return IsCanUse(PropCtrl::s_TodayRewardPoolCount, PropCtrl::s_LifeRewardPoolCount);
}

int32_t CRewardPool::GetCanUseAmount() const {
    return GetCanUseAmount(PropCtrl::s_TodayRewardPoolCount, PropCtrl::s_LifeRewardPoolCount,
                           PropCtrl::s_ActiveRewardPool);
}
