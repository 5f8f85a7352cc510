/*
 * Fills the static tables, either from text resources through TableReader or from a TableSet, and
 * answers lookups by position. Each loader reads into a local value, throws the reader's first
 * problem if there is one, and only then publishes the rows. Reward pools must be loaded before
 * gold levels, because the gold-level reader is given s_RewardPoolList.
 */
#include "economy/DataMgr.h"

#include "economy/TableReader.h"
#include "economy/TableSet.h"
#include "platform/engine/TextResources.h"

namespace {
void ThrowFirst(const TableReader& reader) {
    if (!reader.Problems().empty()) throw reader.Problems().front();
}

nlohmann::json LoadTable(TableReader& reader, const std::string& name) {
    const std::string resource = DataMgr::kTableFolder + name;
    auto rows = reader.ParseTable(name, engine::TextResources::Load(resource), "resource " + resource);
    // Has to come before the dereference below, so that a failed parse throws instead of reading a
    // missing result.
    ThrowFirst(reader);
    return *rows;
}
}  // namespace

void DataMgr::Init() {
    InitMoneyData();
    InitRewardPool();
    InitLevelData();
    InitGoldLevel();
}

void DataMgr::Init(const TableSet& tables) {
    for (const CMoneyType& type : tables.money) s_MoneyData.emplace(type.m_Key, type);
    s_RewardPoolList = tables.rewardPools;
    s_LevelDataList = tables.levels;
    s_GoldLevelDict.clear();
    for (const auto& [level, poolId] : tables.goldLevels) s_GoldLevelDict.emplace(level, poolId);
}

nlohmann::json DataMgr::LoadTableJsonData(const std::string& name) {
    TableReader reader;
    return LoadTable(reader, name);
}

void DataMgr::InitMoneyData() {
    TableReader reader;
    const auto money = reader.ReadMoney(LoadTable(reader, TableReader::kMoney));
    ThrowFirst(reader);
    for (const CMoneyType& type : money) s_MoneyData.emplace(type.m_Key, type);
}

void DataMgr::InitRewardPool() {
    // Cleared before reading, so a table that fails to load leaves an empty list and not the rows
    // of an earlier load.
    s_RewardPoolList.clear();
    TableReader reader;
    auto rows = reader.ReadHaulerReward(LoadTable(reader, TableReader::kHaulerReward));
    ThrowFirst(reader);
    s_RewardPoolList = std::move(rows);
}

void DataMgr::InitLevelData() {
    s_LevelDataList.clear();
    TableReader reader;
    auto levels = reader.ReadLevelData(LoadTable(reader, TableReader::kLevelData));
    ThrowFirst(reader);
    s_LevelDataList = std::move(levels);
}

void DataMgr::InitGoldLevel() {
    s_GoldLevelDict.clear();
    TableReader reader;
    const auto rows = reader.ReadGoldLevel(LoadTable(reader, TableReader::kGoldLevel), s_RewardPoolList);
    ThrowFirst(reader);
    for (const auto& [level, poolId] : rows) s_GoldLevelDict.emplace(level, poolId);
}

// Ids count from 1, so id 1 is element 0 and 0 or a negative id gives nullptr. The pointer refers
// into the static list and must not be kept across a reload or ResetStatics.
const CRewardPool* DataMgr::GetRewardPool(int32_t id) {
    if (id < 1 || static_cast<size_t>(id) > s_RewardPoolList.size()) return nullptr;
    return &s_RewardPoolList[id - 1];
}

const LevelData* DataMgr::GetLevelData(int32_t level) {
    if (level < 1 || static_cast<size_t>(level) > s_LevelDataList.size()) return nullptr;
    return &s_LevelDataList[level - 1];
}

bool DataMgr::IsGoldLevel(int32_t level) { return s_GoldLevelDict.count(level) > 0; }

void DataMgr::ResetStatics() {
    s_MoneyData.clear();
    s_RewardPoolList.clear();
    s_LevelDataList.clear();
    s_GoldLevelDict.clear();
}
