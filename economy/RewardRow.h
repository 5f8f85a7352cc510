#pragma once
// The row layout shared by both reward-pool tables ("HaulerReward" and
// "LuckyDrawReward_Hauler"), and the availability rules a row is checked against.
// Each table's record (CRewardPool, CLDRewardPool) reads its own store's counters.
#include <cstdint>
#include <vector>

class RewardRow {
public:
    static constexpr int32_t kRewardTypeCash = 1;
    static constexpr int32_t kRewardTypeCoin = 2;

    RewardRow(int32_t id, int32_t typeId, int32_t dayLimit, int32_t lifeLimit, int32_t rewardType, float value,
              int32_t activeDay);

    bool IsMoney() const { return m_RewardType == kRewardTypeCash; }

    // Counter lists hold element k - 1 for row id k. A row without a counter cannot be
    // counted, so it is never available.
    bool IsCanUse(const std::vector<int32_t>& todayCounts, const std::vector<int32_t>& lifeCounts) const;
    // 0 when the row is not among the active rows; otherwise the grants left today and
    // in life, whichever is fewer. Negative when a counter is past its limit: callers
    // treat 0 or less as none left.
    int32_t GetCanUseAmount(const std::vector<int32_t>& todayCounts, const std::vector<int32_t>& lifeCounts,
                            const std::vector<int32_t>& activeRows) const;

    // Set by the constructor and never changed.
    int32_t m_ID;
    int32_t m_TypeID;
    int32_t m_DayLimit;
    int32_t m_LifeLimit;
    int32_t m_RewardType;
    float m_Value;
    int32_t m_ActiveDay;
};
