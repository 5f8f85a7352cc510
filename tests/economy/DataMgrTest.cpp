/*
 * Loads the economy tables from JSON text resources into the static lists and maps of DataMgr and
 * JsonDataMgr, then checks what the lookups return. Tests that need changed data create a
 * TableFolder, edit its JSON and point engine::TextResources at its root before calling Init. The
 * loaded rows are static and outlive a test, so a test that reads them runs Init first instead of
 * relying on the test before it. Malformed or absent tables are expected to raise TableError.
 */
#include "economy/DataMgr.h"

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFolder.h"
#include "economy/JsonDataMgr.h"
#include "economy/TableError.h"
#include "platform/engine/Console.h"
#include "platform/engine/TextResources.h"

using nlohmann::json;

TEST(DataMgrTest, ShippedTablesLoad) {
    DataMgr::Init();
    JsonDataMgr::Init();
    EXPECT_EQ(DataMgr::s_RewardPoolList.size(), 137u);
    EXPECT_EQ(JsonDataMgr::s_RewardPoolList.size(), 101u);
    EXPECT_EQ(DataMgr::s_LevelDataList.size(), 50u);
    EXPECT_FALSE(DataMgr::s_GoldLevelDict.empty());
    ASSERT_TRUE(DataMgr::s_MoneyData.count("USD"));
    EXPECT_EQ(DataMgr::s_MoneyData.at("USD").m_Flag, "$");
    EXPECT_FLOAT_EQ(DataMgr::s_MoneyData.at("USD").m_Ratio, 1.0f);
}

TEST(DataMgrTest, LookupsAddressRowsByIdAndLevels) {
    DataMgr::Init();
    JsonDataMgr::Init();
    // Ids 1, 61 and 137 are the first, a middle and the last row; 0 and 138, checked below, lie
    // just outside either end and must give null.
    for (int32_t id : {1, 61, 137}) {
        ASSERT_NE(DataMgr::GetRewardPool(id), nullptr);
        EXPECT_EQ(DataMgr::GetRewardPool(id)->m_ID, id);
    }
    EXPECT_EQ(DataMgr::GetRewardPool(0), nullptr);
    EXPECT_EQ(DataMgr::GetRewardPool(138), nullptr);
    ASSERT_NE(JsonDataMgr::GetRewardPool(101), nullptr);
    EXPECT_EQ(JsonDataMgr::GetRewardPool(101)->m_ID, 101);
    EXPECT_EQ(JsonDataMgr::GetRewardPool(102), nullptr);

    ASSERT_NE(DataMgr::GetLevelData(1), nullptr);
    EXPECT_EQ(DataMgr::GetLevelData(1)->difficultyList.size(), 3u);
    EXPECT_EQ(DataMgr::GetLevelData(5)->difficultyList.size(), 1u);
    EXPECT_EQ(DataMgr::GetLevelData(51), nullptr);
    EXPECT_EQ(DataMgr::GetLevelData(0), nullptr);

    EXPECT_TRUE(DataMgr::IsGoldLevel(2));
    EXPECT_FALSE(DataMgr::IsGoldLevel(5));
}

TEST(DataMgrTest, NumberAndTextCellsLoadTheSame) {
    TableFolder folder;
    // Row index is id minus one, so rows[60] is the row that GetRewardPool(61) returns. Text, text
    // with a leading space and a plain number must all load.
    folder.Edit("HaulerReward", [](json& rows) {
        rows[60]["value"] = "0.39";
        rows[60]["day_limit"] = " 1";
        rows[61]["value"] = 25000;
    });
    folder.Edit("LevelData", [](json& rows) { rows[0]["difficulty"] = json::array({"5", 5, "+5"}); });
    engine::TextResources::SetRoot(folder.Root());
    DataMgr::Init();
    JsonDataMgr::Init();
    // Exact equality on purpose: both loaders must arrive at the same float, not merely a close
    // one.
    EXPECT_EQ(DataMgr::GetRewardPool(61)->m_Value, JsonDataMgr::GetRewardPool(61)->m_Value);
    EXPECT_FLOAT_EQ(DataMgr::GetRewardPool(61)->m_Value, 0.39f);
    EXPECT_EQ(DataMgr::GetRewardPool(61)->m_DayLimit, 1);
    EXPECT_FLOAT_EQ(DataMgr::GetRewardPool(62)->m_Value, 25000.0f);
    EXPECT_EQ(DataMgr::GetLevelData(1)->difficultyList, (std::vector<int32_t>{5, 5, 5}));
}

TEST(DataMgrTest, RepeatedGoldLevelKeepsTheFirstRow) {
    TableFolder folder;
    // Id 3 comes twice, once as text and once as a number, so the repeat is only seen after
    // conversion. The first row's pool 8 stays and the later pool 1 is dropped.
    folder.Write("GoldLevel", R"([{"id": "3", "pool_id": 8}, {"id": 3, "pool_id": "1"}, {"id": 4, "pool_id": 8}])");
    engine::TextResources::SetRoot(folder.Root());
    DataMgr::Init();
    EXPECT_EQ(DataMgr::s_GoldLevelDict, (std::map<int32_t, int32_t>{{3, 8}, {4, 8}}));
}

TEST(DataMgrTest, SecondInitReplacesTheListsAndKeepsTheMoneyMap) {
    TableFolder folder;
    engine::TextResources::SetRoot(folder.Root());
    DataMgr::Init();
    const size_t currencies = DataMgr::s_MoneyData.size();

    folder.Write("GoldLevel", R"([{"id": 7, "pool_id": 8}])");
    // The second Init must not take this ratio over: USD is still expected at 1.0 below.
    folder.Edit("Money", [](json& rows) { rows[0]["ratio"] = 2; });
    DataMgr::Init();
    EXPECT_EQ(DataMgr::s_GoldLevelDict, (std::map<int32_t, int32_t>{{7, 8}}));
    // A second Init that appended instead of replacing would give 274 pools and 100 levels.
    EXPECT_EQ(DataMgr::s_RewardPoolList.size(), 137u);
    EXPECT_EQ(DataMgr::s_LevelDataList.size(), 50u);
    EXPECT_EQ(DataMgr::s_MoneyData.size(), currencies);
    EXPECT_FLOAT_EQ(DataMgr::s_MoneyData.at("USD").m_Ratio, 1.0f);
}

TEST(DataMgrTest, FailedLoadLeavesTheTableEmpty) {
    TableFolder folder;
    engine::TextResources::SetRoot(folder.Root());
    DataMgr::Init();
    // Text where a number belongs, in the fourth row: the three good rows before it must not stay
    // behind as a half-filled list.
    folder.Edit("HaulerReward", [](json& rows) { rows[3]["reward_type"] = "cash"; });
    EXPECT_THROW(DataMgr::InitRewardPool(), TableError);
    EXPECT_TRUE(DataMgr::s_RewardPoolList.empty());
    EXPECT_EQ(DataMgr::GetRewardPool(1), nullptr);
}

TEST(DataMgrTest, LoadTableJsonDataAnswersTheParsedArray) {
    const json gold = DataMgr::LoadTableJsonData("GoldLevel");
    ASSERT_TRUE(gold.is_array());
    EXPECT_EQ(gold[0]["id"], 2);
    EXPECT_EQ(JsonDataMgr::LoadTableJsonData("LuckyDrawReward_Hauler").size(), 101u);
    try {
        DataMgr::LoadTableJsonData("Nothing");
        ADD_FAILURE() << "a missing table loaded";
    } catch (const TableError& error) {
        EXPECT_STREQ(error.what(), "table \"Nothing\": missing (no resource JsonFile/Nothing)");
    }
}

TEST(DataMgrTest, DebugLinesOfTheLuckyDrawLoadAndPrint) {
    std::mutex mutex;
    std::vector<std::string> lines;
    // The handler captures locals by reference, so it has to be unsubscribed before they go out of
    // scope. The mutex covers messages logged from another thread.
    const int id = engine::Console::Subscribe([&](const engine::LogMessage& message) {
        std::lock_guard lock(mutex);
        lines.push_back(message.text);
    });
    DataMgr::Init();
    JsonDataMgr::Init();
    DataMgr::GetRewardPool(61)->Print();
    engine::Console::Unsubscribe(id);
    // The whole list is compared, so an extra log line from either Init fails the test as well as
    // a missing one.
    EXPECT_EQ(lines, (std::vector<std::string>{"init pool 101", "s_RewardPoolList.Count 101", "61 0.39"}));
}
