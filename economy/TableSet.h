#pragma once
// The five configuration tables read and checked together, each file parsed once: what
// the start-up check found, and what the game then runs with (DataMgr, JsonDataMgr).
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "economy/CLDRewardPool.h"
#include "economy/CMoneyType.h"
#include "economy/CRewardPool.h"
#include "economy/LevelData.h"
#include "economy/TableError.h"

struct TableSet {
    std::vector<CMoneyType> money;
    std::vector<CRewardPool> rewardPools;
    std::vector<LevelData> levels;
    std::vector<std::pair<int32_t, int32_t>> goldLevels;  // (level, pool id) in file order
    std::vector<CLDRewardPool> luckyDrawPools;
    // Every problem, in table order (Money, HaulerReward, LevelData, GoldLevel,
    // LuckyDrawReward_Hauler); the game runs only with a set that has none.
    std::vector<TableError> problems;

    // `dir` holds the table files (<name>.json), or is a data root whose JsonFile/
    // folder holds them.
    static TableSet Read(const std::filesystem::path& dir);
};
