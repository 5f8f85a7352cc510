#pragma once
// Reads the configuration tables from their JSON text into records, refusing what is
// malformed (a cell that does not parse, a row out of place, a missing row) or would
// break play (a reward kind an occasion cannot read back, tables paying one event
// differently); what merely plays differently (empty arrays, a reward of 0, any group,
// any active day) loads. Problems are collected rather
// than thrown: the start-up loaders throw the first, the table checker reports them all.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CLDRewardPool.h"
#include "economy/CMoneyType.h"
#include "economy/CRewardPool.h"
#include "economy/LevelData.h"
#include "economy/TableError.h"

class TableReader {
public:
    static constexpr const char* kMoney = "Money";
    static constexpr const char* kHaulerReward = "HaulerReward";
    static constexpr const char* kLevelData = "LevelData";
    static constexpr const char* kGoldLevel = "GoldLevel";
    static constexpr const char* kLuckyDrawReward = "LuckyDrawReward_Hauler";

    // The main progress store keeps counters for rows 1 to 137 and the reward selection
    // addresses rows up to 137, so the main table holds exactly these rows.
    static constexpr int32_t kMainRewardRows = 137;
    // The lucky-draw store keeps counters for rows 1 to 101; its games use 61 to 101.
    static constexpr int32_t kLuckyDrawRewardRows = 101;
    static constexpr int32_t kLuckyDrawFirstGameRow = 61;
    // The level table drives levels 1 to 50; later levels follow fixed rules.
    static constexpr int32_t kTableLevels = 50;
    static constexpr int32_t kMaxBonusItem = 5;
    static constexpr int32_t kMinPropStyle = 1;
    static constexpr int32_t kMaxPropStyle = 3;
    static constexpr int32_t kMinDifficulty = 1;
    static constexpr int32_t kMaxDifficulty = 5;

    // The parsed array; nullopt (with a problem) when the text is missing, is not JSON or
    // is not an array. `where` tells where the table was looked for.
    std::optional<nlohmann::json> ParseTable(const std::string& table, const std::optional<std::string>& text,
                                             const std::string& where);

    std::vector<CMoneyType> ReadMoney(const nlohmann::json& rows);
    std::vector<CRewardPool> ReadHaulerReward(const nlohmann::json& rows);
    // mainRows: the main reward table when it is loaded, else empty. A row id names one
    // cash-out event, so rows of the same id in both tables must pay the same.
    std::vector<CLDRewardPool> ReadLuckyDrawReward(const nlohmann::json& rows,
                                                   const std::vector<CRewardPool>& mainRows);
    std::vector<LevelData> ReadLevelData(const nlohmann::json& rows);
    // (level, pool id) in file order, repeated levels included. mainRows as above: the
    // pool id must be a group of the main table.
    std::vector<std::pair<int32_t, int32_t>> ReadGoldLevel(const nlohmann::json& rows,
                                                           const std::vector<CRewardPool>& mainRows);

    const std::vector<TableError>& Problems() const { return problems_; }

private:
    std::vector<RewardRow> ReadRewardRows(const std::string& table, const nlohmann::json& rows, int32_t rowCount);
    void CheckMainRewardKinds(const std::vector<RewardRow>& rows);
    void CheckLuckyDrawRows(const std::vector<RewardRow>& rows, const std::vector<CRewardPool>& mainRows);

    std::vector<TableError> problems_;
};
