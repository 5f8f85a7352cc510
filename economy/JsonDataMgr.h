#pragma once
// Loads the lucky-draw reward-pool table "LuckyDrawReward_Hauler" when the lucky-draw
// progress store initialises and keeps it for the whole run. A table the game cannot
// run with raises a TableError naming the table, the row and the column.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CLDRewardPool.h"

struct TableSet;

class JsonDataMgr {
public:
    inline static std::vector<CLDRewardPool> s_RewardPoolList;

    // InitRewardPool(). Throws TableError.
    static void Init();
    // The table from tables already read and checked, with no problem among them.
    static void Init(const TableSet& tables);
    // True once the table is loaded.
    static bool IsLoaded() { return !s_RewardPoolList.empty(); }
    // Forgets the loaded table, for the next run in this process.
    static void ResetStatics();
    // When the main reward table is already loaded, rows of the same id must pay the same
    // in both tables (the cash-out service is told only the id).
    static void InitRewardPool();

    // The parsed array of "JsonFile/" + name. Throws TableError when the table is
    // missing, is not JSON or is not an array.
    static nlohmann::json LoadTableJsonData(const std::string& name);

    // Lucky-draw reward row `id` (element id - 1), or nullptr when there is none.
    static const CLDRewardPool* GetRewardPool(int32_t id);
};
