#pragma once
// One row of the lucky-draw reward-pool table "LuckyDrawReward_Hauler"
// (JsonDataMgr::s_RewardPoolList). Same columns as the main table; its availability is
// checked against the lucky-draw store's counters and active rows.
#include "economy/RewardRow.h"

class CLDRewardPool : public RewardRow {
public:
    using RewardRow::GetCanUseAmount;
    using RewardRow::IsCanUse;
    using RewardRow::RewardRow;
    // Against the lucky-draw store's counters and active rows.
    bool IsCanUse() const;
    int32_t GetCanUseAmount() const;

    explicit CLDRewardPool(const RewardRow& row) : RewardRow(row) {}
};
