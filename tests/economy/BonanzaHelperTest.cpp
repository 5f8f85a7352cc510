// Reward selection on constructed tables: every row starts exhausted and each case
// gives grants to the rows it is about, so a case shows exactly what decides a draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "host/BonanzaSDK.h"
#include "platform/engine/Console.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

using engine::Prefs;

namespace {

// One table row in short form. The single count serves as both the daily and the lifetime limit,
// so {3, 1, 28} is row 3 of group 1 with 28 grants left in either sense.
struct RowSpec {
    int id;
    int group;
    int left;  // grants left today and in life
    // Type 1 is cash and type 2 points, which decides whether a row counts as money.
    int rewardType = 1;
    float value = 0.1f;
};

class BonanzaHelperTest : public testsupport::EngineTest {
protected:
    BonanzaHelperTest() {
        engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "store.sqlite"));
        Table({});
        // The rules differ by game version, so tests start from the current one; those about older
        // rules store their own number over it.
        Prefs::SetInt("game_version", PropCtrl::s_Version);
    }
    // The reward list, the first-of-the-day flags and the log switch are static and would
    // otherwise carry over into the next test.
    ~BonanzaHelperTest() override {
        DataMgr::s_RewardPoolList.clear();
        PropCtrl::s_TodayFirstLevelReward = false;
        PropCtrl::s_TodayFirstTreasureReward = false;
        Log::LOG_ENABLED = false;
    }

    // 137 exhausted rows, then the given ones with their grants.
    static void Table(const std::vector<RowSpec>& rows) {
        // The lists are rebuilt from nothing on each call, so a case in a loop sees no rows of the
        // case before it.
        DataMgr::s_RewardPoolList.clear();
        PropCtrl::s_ActiveRewardPool.clear();
        for (int id = 1; id <= PropCtrl::MaxPoolID; ++id) {
            DataMgr::s_RewardPoolList.emplace_back(id, 0, 0, 0, 1, 0.1f, 1);
            PropCtrl::s_ActiveRewardPool.push_back(id);
        }
        // With nothing used yet, the grants left of a row equal its limits; the filler rows are
        // exhausted because their limits are 0.
        PropCtrl::s_TodayRewardPoolCount.assign(PropCtrl::MaxPoolID, 0);
        PropCtrl::s_LifeRewardPoolCount.assign(PropCtrl::MaxPoolID, 0);
        for (const RowSpec& row : rows) {
            // A row lives at index id - 1, so ids have to lie between 1 and MaxPoolID. If an id is
            // given twice, the later entry wins.
            DataMgr::s_RewardPoolList[static_cast<size_t>(row.id - 1)] =
                CRewardPool(row.id, row.group, row.left, row.left, row.rewardType, row.value, 1);
        }
    }
    // Past the player's first grid.
    static void FirstGridTaken() { Prefs::SetInt(BonanzaHelper::kFirstRewardKey, 0); }

    // The distinct answers of `draw` over seeds 1..n.
    template <class Draw>
    static std::set<int> Over(int n, Draw draw) {
        // Seeding before each draw makes the set the same on every run. Tests compare the whole
        // set, so n has to be large enough for each possible answer to turn up at least once.
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= static_cast<uint32_t>(n); ++seed) {
            engine::Random::InitState(seed);
            seen.insert(draw());
        }
        return seen;
    }
};

const std::vector<RowSpec> kFillers = {{17, 0, 5}, {18, 0, 5}, {19, 0, 5}, {20, 0, 5}};

TEST_F(BonanzaHelperTest, TheFirstGridIsOneThreeFourWhateverTheLimitsSay) {
    Table(kFillers);  // rows 1, 3 and 4 have nothing left
    engine::Random::InitState(7);
    const std::vector<int> grid = BonanzaHelper::GetUnPackRewardList();
    // A grid is three parts in a fixed order: the real prizes, then fillers up to six places, then
    // three ids that are only displayed.
    ASSERT_EQ(grid.size(), 9u);
    EXPECT_EQ(std::vector<int>(grid.begin(), grid.begin() + 3), (std::vector<int>{1, 3, 4}));
    for (size_t i = 3; i < 6; ++i) EXPECT_TRUE(grid[i] >= 17 && grid[i] <= 20) << grid[i];
    // Display-only, after the jackpot 1: a filler id first.
    EXPECT_TRUE(grid[6] >= 17 && grid[6] <= 20) << grid[6];
    EXPECT_EQ(Prefs::GetInt(BonanzaHelper::kFirstRewardKey, 1), 0);
    // Rows 1, 3 and 4 have no grants here, so once the fixed first answer is spent an ordinary
    // draw cannot return them.
    EXPECT_NE(BonanzaHelper::GetRewardID(), (std::vector<int>{1, 3, 4})) << "only once in a life";
}

TEST_F(BonanzaHelperTest, TheJackpotShareFollowsTheEntryCounts) {
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        double hitShare;  // the share of seeds whose first prize is a jackpot id
    };
    // Every grant left is one entry in the draw. The chance is the jackpot entries divided by a
    // third of all entries, rounded down: 2 + 28 = 30 entries give 2 / 10 = 0.2. Two entries round
    // down to a divisor of 0, which counts as certain, as does any share of 1 or more.
    const std::vector<Case> cases = {
        {"6 entries, 3 jackpot: 3 / 2 = 1.5, always", {{1, 3, 3}, {3, 1, 3}}, 1.0},
        {"30 entries, 2 jackpot: 2 / 10 = 0.2", {{1, 3, 2}, {3, 1, 28}}, 0.2},
        {"2 entries, both jackpot: divisor 0, always", {{1, 3, 2}}, 1.0},
        {"no jackpot entries: never", {{3, 1, 3}, {4, 1, 3}}, 0.0},
        {"row 15 outside the grid groups still counts as jackpot", {{15, 9, 3}, {3, 1, 3}}, 1.0},
    };
    constexpr int kSeeds = 2000;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        FirstGridTaken();
        int hits = 0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::InitState(seed);
            const std::vector<int> real = BonanzaHelper::GetRewardID();
            // A draw may pay nothing, and front() on an empty list is undefined, so emptiness is
            // tested first.
            if (!real.empty() && BonanzaHelper::IsJackPotReward(real.front())) ++hits;
        }
        // For a share of 0.2 over 2000 draws the standard deviation is about 0.009, so 0.03 leaves
        // more than three of them. The seeds are fixed, so the result does not change from run to
        // run.
        EXPECT_NEAR(static_cast<double>(hits) / kSeeds, each.hitShare, 0.03);
    }
}

TEST_F(BonanzaHelperTest, RealPrizesNeverExceedTheGrantsLeft) {
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        std::set<std::vector<int>> answers;  // every answer seen over many seeds
    };
    // Cash is paid in twos or not at all: a lone entry pays nothing, and after a jackpot it is
    // dropped too. A row may fill both places only if it has two grants. In the fourth case 3 + 1
    // = 4 entries give divisor 1 and a chance of 3 / 1, so the jackpot always comes.
    const std::vector<Case> cases = {
        {"two rows with one grant each", {{3, 1, 1}, {4, 1, 1}}, {{3, 4}, {4, 3}}},
        {"one row with two grants may pay twice", {{3, 1, 2}}, {{3, 3}}},
        {"a single cash entry pays nothing", {{3, 1, 1}}, {{}}},
        {"points jackpot and one cash entry: the jackpot alone", {{5, 4, 3, 2, 5000}, {3, 1, 1}}, {{5}}},
        {"cash jackpot without cash: the jackpot alone", {{1, 3, 2}}, {{1}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        FirstGridTaken();
        std::set<std::vector<int>> seen;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            // Whole lists are collected, so order counts: 3 before 4 and 4 before 3 are two
            // answers, and both must appear.
            seen.insert(BonanzaHelper::GetRewardID());
        }
        EXPECT_EQ(seen, each.answers);
    }
}

TEST_F(BonanzaHelperTest, APointsJackpotWithoutCashSaysSoInTheLog) {
    // No seed is needed: three jackpot entries out of four make the jackpot certain whatever
    // number is drawn.
    Table({{5, 4, 3, 2, 5000}, {3, 1, 1}});
    FirstGridTaken();
    Log::LOG_ENABLED = true;
    std::string logged;
    const int id = engine::Console::Subscribe([&logged](const engine::LogMessage& m) { logged += m.text + "\n"; });
    EXPECT_EQ(BonanzaHelper::GetRewardID(), std::vector<int>{5});
    // The subscriber holds a reference to the local string, so it has to go before the test
    // returns. The check above it is non-fatal, so this line is reached even when that check
    // fails.
    engine::Console::Unsubscribe(id);
    // The first message says that the jackpot is points and two cash prizes are to be made, the
    // second that this failed for lack of cash.
    EXPECT_NE(logged.find("头奖 为积分，生成2份现金"), std::string::npos) << logged;
    EXPECT_NE(logged.find("生成2份现金失败，现金不足"), std::string::npos) << logged;
}

TEST_F(BonanzaHelperTest, AGridIsNineIdsOrShorterWhenTheFillersRunOut) {
    struct Case {
        const char* name;
        std::vector<RowSpec> rows;
        size_t size;
    };
    // Sizes add up as real prizes, fillers and three display-only ids: 2 + 4 + 3 = 9, and 2 + 3 +
    // 3 = 8 when only three filler grants are left. In the last case one real prize leaves five
    // places for fillers, so it is 1 + 5 + 3 = 9.
    const std::vector<Case> cases = {
        {"plenty of fillers", {{3, 1, 1}, {4, 1, 1}, {17, 0, 9}}, 9},
        {"three filler grants for four places", {{3, 1, 1}, {4, 1, 1}, {17, 0, 2}, {20, 0, 1}}, 8},
        // No real prize drawn: a grid row with grants left is taken so the grid has one.
        {"one grid grant left", {{3, 1, 1}, {17, 0, 9}}, 9},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        FirstGridTaken();
        engine::Random::InitState(3);
        const std::vector<int> grid = BonanzaHelper::GetUnPackRewardList();
        EXPECT_EQ(grid.size(), each.size);
        // The last three ids are left out of the count, because they are only displayed, use up no
        // grant and may repeat 17.
        const int fillers17 = static_cast<int>(std::count(grid.begin(), grid.end() - 3, 17));
        EXPECT_LE(fillers17, DataMgr::GetRewardPool(17)->m_DayLimit) << "fillers within their grants";
    }
}

TEST_F(BonanzaHelperTest, DisplayOnlyIdsDependOnTheFirstPrize) {
    const std::set<int> fillers = {17, 18, 19, 20};
    const std::set<int> shown = {3, 4, 7, 8, 10, 11, 12, 17, 18, 19, 20};
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        // The table is still the exhausted one from the constructor, yet three ids come back:
        // display-only ids do not depend on grants left. After a jackpot such as 9 the first is a
        // filler; after cash such as 3 it is a jackpot id and the filler comes second.
        const std::vector<int> afterJackpot = BonanzaHelper::GetShowRewardID(9);
        ASSERT_EQ(afterJackpot.size(), 3u);
        EXPECT_TRUE(fillers.count(afterJackpot[0]));
        EXPECT_TRUE(shown.count(afterJackpot[1]) && shown.count(afterJackpot[2]));
        const std::vector<int> afterCash = BonanzaHelper::GetShowRewardID(3);
        EXPECT_TRUE(std::set<int>({1, 2, 15, 16}).count(afterCash[0]));
        EXPECT_TRUE(fillers.count(afterCash[1]));
        EXPECT_TRUE(shown.count(afterCash[2]));
    }
}

TEST_F(BonanzaHelperTest, PlanALevelRewardsAlternateBetweenThePairs) {
    struct Case {
        const char* name;
        int lastId;  // 0: never stored
        std::vector<RowSpec> rows;
        std::set<int> ids;
    };
    // The last id picks the pair, and the grants only decide within it. In the last case 25 was
    // paid last, so it is the turn of 23 and 24; both are exhausted and the answer is -1, although
    // 25 and 26 still have grants.
    const std::vector<Case> cases = {
        {"first reward from 25 and 26", 0, {{23, 8, 5}, {24, 8, 5}, {25, 8, 5}, {26, 8, 5}}, {25, 26}},
        {"after 26, from 23 and 24", 26, {{23, 8, 5}, {24, 8, 5}, {25, 8, 5}, {26, 8, 5}}, {23, 24}},
        {"after 24, from 25 and 26", 24, {{23, 8, 5}, {24, 8, 5}, {25, 8, 5}, {26, 8, 5}}, {25, 26}},
        {"only the row with grants", 0, {{25, 8, 0}, {26, 8, 3}}, {26}},
        {"the pair exhausted", 25, {{25, 8, 3}, {26, 8, 3}}, {-1}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        // Without this the id stored by the previous case would choose the pair for a case that
        // means to start with none.
        Prefs::DeleteKey(BonanzaHelper::kPassLevelLastIdKey);
        if (each.lastId) BonanzaHelper::OnGetLevelRewardID(each.lastId);
        EXPECT_EQ(Over(50, [] { return BonanzaHelper::GetPassLevelRewardID(); }), each.ids);
    }
}

TEST_F(BonanzaHelperTest, PlanBPaysTheLowestRowFirstThenDrawsByWeight) {
    struct Case {
        const char* name;
        bool firstTaken;
        std::vector<RowSpec> rows;
        std::set<int> ids;
    };
    // Row 36 is a last resort: in the second case it has nine grants and still never appears,
    // because 29 and 31 have some left.
    const std::vector<Case> cases = {
        {"the day's first: lowest id with grants", false, {{29, 9, 1}, {31, 9, 9}, {36, 9, 9}}, {29}},
        {"later: a weighted draw from 27 to 35", true, {{29, 9, 1}, {31, 9, 9}, {36, 9, 9}}, {29, 31}},
        {"later, 27 to 35 exhausted: 36", true, {{36, 9, 9}}, {36}},
        {"nothing left", true, {}, {-1}},
        {"nothing left for the day's first", false, {}, {-1}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        PropCtrl::s_TodayFirstLevelReward = each.firstTaken;
        // Drawing neither sets the day's flag nor uses up a grant: in the first case all 100 draws
        // have to give row 29, which has a single grant.
        EXPECT_EQ(Over(100, [] { return BonanzaHelper::GetPassLevelRewardID2(); }), each.ids);
    }
}

TEST_F(BonanzaHelperTest, TreasureItemRulesOfBothGameVersions) {
    struct Case {
        const char* name;
        int gameVersion;
        int level;
        int boxLevel;  // "money_treasure_box_lv"
        bool firstTaken;
        std::vector<RowSpec> rows;
        std::set<int> ids;
    };
    // Three version 5 cases share these rows and the level, so the stored box level and the day's
    // flag alone decide between 105, 40 and 103.
    const std::vector<RowSpec> old = {{105, 15, 1}, {40, 11, 5}, {41, 12, 5}, {103, 14, 1}};
    // In version 5 the fixed row of level 4 is paid while the stored box level is 3, and no longer
    // once it is 4. In version 6 the day's first goes by id, so 110 beats 120; later draws go by
    // group, so 120 in group 17 beats 110 in group 18.
    const std::vector<Case> cases = {
        {"v5: fixed level 4 after box level 3", 5, 4, 3, true, old, {105}},
        {"v5: level 4 replayed falls to the groups", 5, 4, 4, true, old, {40}},
        {"v5: the day's first prefers 103", 5, 4, 4, false, old, {103}},
        {"v5: then the lowest id in groups 11 to 14", 5, 2, 0, false, {{40, 11, 0}, {41, 12, 5}, {60, 13, 5}}, {41}},
        {"v5: group 11 before 12", 5, 2, 0, true, {{40, 11, 2}, {50, 11, 2}, {41, 12, 5}}, {40, 50}},
        {"v5: row of another group is ignored", 5, 2, 0, true, {{45, 16, 5}}, {-1}},
        {"v6: the day's first is the lowest of 107 to 136", 6, 4, 0, false, {{110, 18, 1}, {120, 17, 1}}, {110}},
        {"v6: later, group 17 before 18", 6, 4, 0, true, {{110, 18, 1}, {120, 17, 1}}, {120}},
        {"v6: fallback 137", 6, 1, 0, true, {{137, 23, 5}}, {137}},
        {"v6: nothing left", 6, 1, 0, false, {}, {-1}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        Prefs::SetInt("game_version", each.gameVersion);
        Prefs::SetInt(BonanzaHelper::kTreasureBoxLevelKey, each.boxLevel);
        PropCtrl::s_TodayFirstTreasureReward = each.firstTaken;
        const int level = each.level;
        EXPECT_EQ(Over(50, [level] { return BonanzaHelper::GetTreasureItemRewardID(level); }), each.ids);
    }
    BonanzaHelper::UpdateRewardTreasureBoxLevel(9);
    EXPECT_EQ(Prefs::GetInt(BonanzaHelper::kTreasureBoxLevelKey), 9);
}

TEST_F(BonanzaHelperTest, WarningsTellWhenAnOccasionsRowsAreExhausted) {
    struct Case {
        const char* name;
        int gameVersion;
        std::vector<RowSpec> rows;
        bool warning, warning2;
    };
    // The first flag turns on when fewer than two grid grants are left, so one each in rows 3 and
    // 12 is enough to keep it off. The second looks at the treasure rows of the stored version:
    // grid rows do not help it in version 6, and row 59 alone does not in version 5.
    const std::vector<Case> cases = {
        {"two grid grants left", 6, {{3, 1, 1}, {12, 2, 1}}, false, true},
        {"one grid grant left", 6, {{3, 1, 1}}, true, true},
        {"v4 never warns for treasure items", 4, {}, true, false},
        {"v5 with row 103 left", 5, {{103, 14, 1}}, true, false},
        {"v5 with only row 59 left", 5, {{59, 11, 1}}, true, true},
        {"v6 with row 137 left", 6, {{137, 23, 1}}, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Table(each.rows);
        Prefs::SetInt("game_version", each.gameVersion);
        EXPECT_EQ(BonanzaHelper::IsShowWarning(), each.warning);
        EXPECT_EQ(BonanzaHelper::IsShowWarning2(), each.warning2);
    }
}

TEST_F(BonanzaHelperTest, ASeedFixesEveryDraw) {
    Table({{1, 3, 2}, {3, 1, 5}, {4, 1, 5}, {7, 2, 5}, {17, 0, 5}, {18, 0, 5}, {19, 0, 5}, {20, 0, 5}});
    // Otherwise the first run would get the fixed opening prizes and the second a free draw, and
    // the two would differ despite the same seed.
    FirstGridTaken();
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        engine::Random::InitState(42);
        runs.push_back(BonanzaHelper::GetUnPackRewardList());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(BonanzaHelperTest, AmountsConvertWithTheCachedRates) {
    Table({{3, 1, 1}, {5, 4, 1, 2, 5000}});
    // The two rates serve different directions: 0.2 dollars times 7.5 is 1.5 in local money, while
    // the cash of 20 divided by 8 is 2.5 dollars.
    Prefs::SetString(BonanzaSDK::KeyLocalBonanzaLocalCurrency, "7.5");
    Prefs::SetString(BonanzaSDK::KeyLocalBonanzaDollarCurrencyRate, "8");
    Prefs::SetString(BonanzaSDK::KeyLocalBonanzaCash, "20");
    Prefs::SetString(BonanzaSDK::KeyLocalBonanzaCurrencyFlag, "R$");
    EXPECT_FLOAT_EQ(BonanzaHelper::GetLocalMoney(0.2f), 1.5f);
    EXPECT_FLOAT_EQ(BonanzaHelper::GetMyMoneyUS(), 2.5f);
    EXPECT_EQ(BonanzaHelper::GetMoneyFlag(), "R$");
    EXPECT_TRUE(BonanzaHelper::IsMoneyReward(3));
    EXPECT_FALSE(BonanzaHelper::IsMoneyReward(5));
    // An id beyond the 137 rows is simply not money; callers need no range check of their own.
    EXPECT_FALSE(BonanzaHelper::IsMoneyReward(999));
}

}  // namespace
