/*
 * Keeps the lucky-draw reward pools in memory, filled either by parsing the JSON table or by
 * copying a table set that was already read. Rows are looked up by 1-based id.
 */
#include "economy/JsonDataMgr.h"

#include "economy/DataMgr.h"
#include "economy/TableReader.h"
#include "economy/TableSet.h"
#include "platform/engine/Console.h"

void JsonDataMgr::Init() { InitRewardPool(); }

void JsonDataMgr::Init(const TableSet& tables) {
    engine::Console::Log("init pool " + std::to_string(tables.luckyDrawPools.size()));
    s_RewardPoolList = tables.luckyDrawPools;
    engine::Console::Log("s_RewardPoolList.Count " + std::to_string(s_RewardPoolList.size()));
}

nlohmann::json JsonDataMgr::LoadTableJsonData(const std::string& name) { return DataMgr::LoadTableJsonData(name); }

void JsonDataMgr::InitRewardPool() {
    s_RewardPoolList.clear();
    const nlohmann::json rows = LoadTableJsonData(TableReader::kLuckyDrawReward);
    engine::Console::Log("init pool " + std::to_string(rows.size()));
    TableReader reader;
    auto pools = reader.ReadLuckyDrawReward(rows, DataMgr::s_RewardPoolList);
    // The reader collects problems instead of throwing. The list was cleared above and is filled
    // only after this check, so a bad table leaves IsLoaded false.
    if (!reader.Problems().empty()) throw reader.Problems().front();
    s_RewardPoolList = std::move(pools);
    engine::Console::Log("s_RewardPoolList.Count " + std::to_string(s_RewardPoolList.size()));
}

const CLDRewardPool* JsonDataMgr::GetRewardPool(int32_t id) {
    // Ids start at 1: with 41 rows, id 41 reads element 40, while 0 and 42 give nullptr.
    if (id < 1 || static_cast<size_t>(id) > s_RewardPoolList.size()) return nullptr;
    return &s_RewardPoolList[id - 1];
}

void JsonDataMgr::ResetStatics() { s_RewardPoolList.clear(); }
