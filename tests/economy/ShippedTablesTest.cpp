// What the shipped tables must hold for the occasions that pay their rows.
#include <map>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "economy/DataMgr.h"
#include "economy/JsonDataMgr.h"

namespace {

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataMgr::Init();
        JsonDataMgr::Init();
    }

    static const CRewardPool& Main(int32_t id) { return *DataMgr::GetRewardPool(id); }
    static const CLDRewardPool& Draw(int32_t id) { return *JsonDataMgr::GetRewardPool(id); }

    // Grants left on the first day of a store that has never granted anything: rows
    // whose activation day has come are active; every counter is 0.
    template <typename Row>
    static int32_t FirstDayAmount(const Row& row, bool luckyDraw, size_t counters) {
        const std::vector<int32_t> zero(counters, 0);
        const bool active = luckyDraw ? row.m_ActiveDay == 1 : row.m_ActiveDay <= 1;
        return row.GetCanUseAmount(zero, zero, active ? std::vector<int32_t>{row.m_ID} : std::vector<int32_t>{});
    }
    static int32_t MainFirstDay(int32_t id) { return FirstDayAmount(Main(id), false, 137); }
    static int32_t DrawFirstDay(int32_t id) { return FirstDayAmount(Draw(id), true, 101); }

    // The share of a part's props its gate requires, by difficulty number.
    static float GateFactor(int32_t difficulty) {
        switch (difficulty) {
            case 2:
                return 0.75f;
            case 3:
                return 0.4f;
            case 5:
                return 0.3f;
            default:
                return 0.5f;
        }
    }
};

}  // namespace

TEST_F(ShippedTablesTest, TreasureBoxGridCanOpenOnTheFirstDay) {
    int32_t gridAmount = 0;
    for (int32_t id = 1; id <= 12; ++id) gridAmount += MainFirstDay(id);
    EXPECT_GE(gridAmount, 2);
    // The first grid pays rows 1, 3 and 4 and fills up with three filler rows.
    for (int32_t id : {1, 3, 4}) EXPECT_GT(MainFirstDay(id), 0) << id;
    int32_t fillers = 0;
    for (int32_t id = 17; id <= 20; ++id) fillers += MainFirstDay(id);
    EXPECT_GE(fillers, 6);
    for (int32_t id : {1, 2, 6}) EXPECT_TRUE(Main(id).IsMoney()) << id;  // cash jackpots
    for (int32_t id : {5, 9}) EXPECT_FALSE(Main(id).IsMoney()) << id;    // coin jackpots
}

TEST_F(ShippedTablesTest, FixedOccasionRowsPayWhatTheirPanelsShow) {
    // The piggy bank shows $0.5 and $1 for its two jars.
    EXPECT_TRUE(Main(13).IsMoney());
    EXPECT_FLOAT_EQ(Main(13).m_Value, 0.5f);
    EXPECT_FLOAT_EQ(Main(14).m_Value, 1.0f);
    // Three task stars a day.
    EXPECT_EQ(Main(21).m_DayLimit, 3);
    // The first-login reward: five grants of row 37 reach the $9.8 arrival mark, one of
    // row 102 more than 9999 coins.
    EXPECT_GE(5 * Main(37).m_Value, 9.8f);
    EXPECT_EQ(Main(37).m_LifeLimit, 5);
    EXPECT_GT(Main(102).m_Value, 9999.0f);
    // Level-pass rewards, treasure items at fixed levels and the version-6 fallback are
    // there from the first day.
    for (int32_t id : {23, 24, 25, 26, 27, 104, 105, 106, 107, 137}) EXPECT_GT(MainFirstDay(id), 0) << id;
    EXPECT_EQ(Main(103).m_TypeID, 11);  // the day's first treasure item of older installs
}

TEST_F(ShippedTablesTest, GoldLevelsPayFromTheLevelPassGroup) {
    for (const auto& [level, poolId] : DataMgr::s_GoldLevelDict) {
        EXPECT_EQ(poolId, Main(23).m_TypeID) << level;
        EXPECT_NE(level % 5, 0) << level;
    }
    for (int32_t id = 24; id <= 26; ++id) EXPECT_EQ(Main(id).m_TypeID, Main(23).m_TypeID);
}

// The slot machine's and the prize wheel's faces label what their rows pay.
TEST_F(ShippedTablesTest, LuckyDrawRowsPayWhatTheirFacesShow) {
    const std::map<int32_t, float> slot{{61, 0.39f}, {62, 25000}, {63, 25000}, {64, 10000}, {65, 10000},
                                        {66, 10000}, {67, 5000},  {68, 3000},  {69, 2000},  {71, 2000},
                                        {70, 1000},  {72, 1000},  {101, 1000}};
    const std::map<int32_t, float> wheel{{73, 0.39f}, {74, 25000}, {75, 25000}, {76, 20000}, {77, 20000},
                                         {78, 20000}, {79, 10000}, {80, 5000},  {81, 3000},  {82, 2000},
                                         {84, 2000},  {83, 1000},  {85, 1000},  {101, 1000}};
    for (const auto* faces : {&slot, &wheel}) {
        for (const auto& [id, value] : *faces) {
            EXPECT_EQ(Draw(id).IsMoney(), id == 61 || id == 73) << id;
            EXPECT_FLOAT_EQ(Draw(id).m_Value, value) << id;
        }
    }
    // Scratch rows 89 to 92 show their own value beside the coin icon.
    for (int32_t id = 89; id <= 92; ++id) EXPECT_FALSE(Draw(id).IsMoney()) << id;
}

TEST_F(ShippedTablesTest, LuckyDrawGamesHaveRowsForTheFirstDay) {
    int32_t slot = 0, wheel = 0;
    for (int32_t id = 61; id <= 72; ++id) slot += DrawFirstDay(id);
    for (int32_t id = 73; id <= 85; ++id) wheel += DrawFirstDay(id);
    EXPECT_GE(slot, 10);  // ten plays a day
    EXPECT_GE(wheel, 10);
    EXPECT_GT(DrawFirstDay(61), 0);    // the slot machine's first prize
    EXPECT_GT(DrawFirstDay(86), 0);    // the first scratch card
    EXPECT_GE(DrawFirstDay(101), 40);  // fallback for all three games
    // Rows 1 to 60 are only there to keep ids at their positions; no game uses them.
    for (int32_t id = 1; id <= 60; ++id) EXPECT_EQ(DrawFirstDay(id), 0) << id;
}

TEST_F(ShippedTablesTest, DifficultyRampsOverTheLevels) {
    std::vector<float> blockMeans;
    for (int32_t first = 1; first <= 41; first += 10) {
        std::vector<float> factors;
        for (int32_t level = first; level < first + 10; ++level) {
            if (level % 5 == 0) continue;
            const LevelData& row = *DataMgr::GetLevelData(level);
            for (size_t part = 0; part < row.difficultyList.size(); ++part) {
                factors.push_back(GateFactor(row.difficultyList[part]));
                // Within a level the gates never get easier.
                if (part > 0) {
                    EXPECT_LE(GateFactor(row.difficultyList[part - 1]), factors.back()) << "level " << level;
                }
            }
        }
        blockMeans.push_back(std::accumulate(factors.begin(), factors.end(), 0.0f) / factors.size());
    }
    for (size_t i = 1; i < blockMeans.size(); ++i) {
        EXPECT_GT(blockMeans[i], blockMeans[i - 1]) << "levels " << i * 10 + 1 << " to " << i * 10 + 10;
    }
    for (int32_t difficulty : DataMgr::GetLevelData(1)->difficultyList) EXPECT_EQ(GateFactor(difficulty), 0.3f);
}
