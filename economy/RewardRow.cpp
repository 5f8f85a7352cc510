/*
 * Decides whether a reward row may still pay, from its day and life limits and from counter lists
 * that the caller passes in. The row keeps no counts itself, so the same rules serve different
 * stores.
 */
#include "economy/RewardRow.h"

#include <algorithm>

namespace {
bool HasCounter(const std::vector<int32_t>& counts, int32_t id) {
    return id >= 1 && static_cast<size_t>(id) <= counts.size();
}
}  // namespace

RewardRow::RewardRow(int32_t id, int32_t typeId, int32_t dayLimit, int32_t lifeLimit, int32_t rewardType, float value,
                     int32_t activeDay)
    : m_ID(id),
      m_TypeID(typeId),
      m_DayLimit(dayLimit),
      m_LifeLimit(lifeLimit),
      m_RewardType(rewardType),
      m_Value(value),
      m_ActiveDay(activeDay) {}

// Looks at the limits alone and not at the active rows, unlike GetCanUseAmount. A limit of 0 makes
// the row unavailable at once.
bool RewardRow::IsCanUse(const std::vector<int32_t>& todayCounts, const std::vector<int32_t>& lifeCounts) const {
    if (!HasCounter(todayCounts, m_ID) || !HasCounter(lifeCounts, m_ID)) return false;
    return lifeCounts[m_ID - 1] < m_LifeLimit && todayCounts[m_ID - 1] < m_DayLimit;
}

int32_t RewardRow::GetCanUseAmount(const std::vector<int32_t>& todayCounts, const std::vector<int32_t>& lifeCounts,
                                   const std::vector<int32_t>& activeRows) const {
    if (std::find(activeRows.begin(), activeRows.end(), m_ID) == activeRows.end()) return 0;
    if (!HasCounter(todayCounts, m_ID) || !HasCounter(lifeCounts, m_ID)) return 0;
    // 64-bit so that limits near the 32-bit range and negative counters cannot overflow.
    const int64_t today = int64_t{m_DayLimit} - todayCounts[m_ID - 1];
    // With a day limit of 5 and 3 paid today, 2 are left; with a life limit of 10 and 9 paid, 1 is
    // left, so the answer is 1.
    const int64_t life = int64_t{m_LifeLimit} - lifeCounts[m_ID - 1];
    const int64_t left = std::min(today, life);
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}
