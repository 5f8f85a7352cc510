#pragma once
// Loads the money-type, main reward-pool, level and gold-level tables once at start-up
// and keeps them for the whole run. A table the game cannot run with stops the start
// with a TableError naming the table, the row and the column; nothing is written back.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CMoneyType.h"
#include "economy/CRewardPool.h"
#include "economy/LevelData.h"

struct TableSet;

class DataMgr {
public:
    // Tables are text resources under this folder of the data root.
    static constexpr const char* kTableFolder = "JsonFile/";

    inline static std::map<std::string, CMoneyType> s_MoneyData;
    inline static std::vector<CRewardPool> s_RewardPoolList;
    inline static std::vector<LevelData> s_LevelDataList;
    inline static std::map<int32_t, int32_t> s_GoldLevelDict;

    // "Money", "HaulerReward", "LevelData", "GoldLevel", in this order. Throws TableError.
    static void Init();
    // The same four from tables already read and checked, with no problem among them.
    static void Init(const TableSet& tables);
    // True once the tables are loaded.
    static bool IsLoaded() { return !s_LevelDataList.empty(); }
    // Forgets the loaded tables, for the next run in this process.
    static void ResetStatics();
    // Keys already present stay as they are: the map is filled once per run.
    static void InitMoneyData();
    static void InitRewardPool();
    static void InitLevelData();
    // The first row of a level wins; later rows of the same level are skipped.
    static void InitGoldLevel();

    // The parsed array of "JsonFile/" + name. Throws TableError when the table is
    // missing, is not JSON or is not an array.
    static nlohmann::json LoadTableJsonData(const std::string& name);

    // Main reward row `id` (element id - 1), or nullptr when there is none.
    static const CRewardPool* GetRewardPool(int32_t id);
    // The row of level `level` (element level - 1), or nullptr past the table's end.
    static const LevelData* GetLevelData(int32_t level);
    // Whether `level` is a key of the gold-level table.
    static bool IsGoldLevel(int32_t level);
};
