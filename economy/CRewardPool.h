#pragma once
// One row of the main reward-pool table "HaulerReward" (DataMgr::s_RewardPoolList). Its
// availability is checked against the main progress store's counters and active rows.
#include "economy/RewardRow.h"

class CRewardPool : public RewardRow {
public:
    using RewardRow::GetCanUseAmount;
    using RewardRow::IsCanUse;
    using RewardRow::RewardRow;
    // Against the main store's counters and active rows.
    bool IsCanUse() const;
    int32_t GetCanUseAmount() const;

    explicit CRewardPool(const RewardRow& row) : RewardRow(row) {}

    // Writes the row's id and value to the debug log.
    void Print() const;
};
