// The lucky-draw games' per-day state: which reward row the next slot and wheel play
// pays, the scratch-card deal, the plays left, and the game an automatic opening shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "economy/JsonDataMgr.h"
#include "economy/LDDataCtrl.h"
#include "luckydraw/KeyDef.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

namespace {

using engine::Prefs;

class LuckyDrawCtrlTest : public testsupport::EngineTest {
protected:
    LuckyDrawCtrlTest() {
        engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "store.sqlite"));
        engine::Random::InitState(7);
        // Rows 1..101, each with a day limit of 1 and every row active, unless a test
        // says otherwise; ids 61..101 are the games'.
        JsonDataMgr::s_RewardPoolList.clear();
        for (int id = 1; id <= 101; ++id) JsonDataMgr::s_RewardPoolList.emplace_back(id, 1, 0, 100, 1, 0.1f, 1);
        LDDataCtrl::s_TodayRewardPoolCount.assign(101, 0);
        LDDataCtrl::s_LifeRewardPoolCount.assign(101, 0);
        LDDataCtrl::s_ActiveRewardPool.clear();
    }
    ~LuckyDrawCtrlTest() override {
        LuckyDrawCtrl::ResetStatics();
        JsonDataMgr::ResetStatics();
        LDDataCtrl::ResetStatics();
    }

    // Row `id` may pay `amount` more times today.
    void Usable(int id, int amount) {
        JsonDataMgr::s_RewardPoolList[static_cast<size_t>(id - 1)] =
            CLDRewardPool(RewardRow(id, 1, amount, 100, 1, 0.1f, 1));
        if (std::find(LDDataCtrl::s_ActiveRewardPool.begin(), LDDataCtrl::s_ActiveRewardPool.end(), id) ==
            LDDataCtrl::s_ActiveRewardPool.end()) {
            LDDataCtrl::s_ActiveRewardPool.push_back(id);
        }
    }

    LuckyDrawCtrl& Ctrl() {
        if (!LuckyDrawCtrl::sInstance) LuckyDrawCtrl::Init(true);
        return *LuckyDrawCtrl::sInstance;
    }
};

TEST_F(LuckyDrawCtrlTest, SlotAndWheelRowsFollowTheirRules) {
    struct Case {
        const char* name;
        std::map<int, int> usable;
        bool slot;
        std::set<int> allowed;
    };
    const std::vector<Case> cases = {
        {"the slot's first row goes first", {{61, 1}, {62, 5}}, true, {61}},
        {"weighted among the usable rows", {{63, 1}, {70, 3}}, true, {63, 70}},
        {"the wheel has no forced row", {{73, 1}, {80, 2}}, false, {73, 80}},
        {"its own rows used up: the common row", {{101, 1}, {30, 4}}, true, {101}},
        {"nothing usable", {{30, 4}}, false, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LDDataCtrl::s_ActiveRewardPool.clear();
        for (const auto& [id, amount] : c.usable) Usable(id, amount);
        LuckyDrawCtrl& ctrl = Ctrl();
        c.slot ? ctrl.ClearLHJRewardID() : ctrl.ClearZZPRewardID();
        const int row = c.slot ? ctrl.GetLHJRewardID() : ctrl.GetZZPRewardID();
        EXPECT_TRUE(c.allowed.count(row)) << row;
        EXPECT_EQ(Prefs::GetInt(c.slot ? KeyDef::LHJ_LAST_REWARD_ID : KeyDef::ZZP_LAST_REWARD_ID, -2), row);
    }
}

TEST_F(LuckyDrawCtrlTest, ARowIsDrawnInProportionToThePlaysItHasLeftToday) {
    struct Case {
        const char* name;
        bool slot;
        std::map<int, int> usable;
    };
    const std::vector<Case> cases = {
        {"slot", true, {{63, 1}, {70, 3}}},
        {"wheel", false, {{73, 1}, {80, 2}, {84, 5}}},
    };
    constexpr int kDraws = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LDDataCtrl::s_ActiveRewardPool.clear();
        int total = 0;
        for (const auto& [id, amount] : c.usable) {
            Usable(id, amount);
            total += amount;
        }
        LuckyDrawCtrl& ctrl = Ctrl();
        std::map<int, int> drawn;
        for (int i = 0; i < kDraws; ++i) {
            c.slot ? ctrl.ClearLHJRewardID() : ctrl.ClearZZPRewardID();
            ++drawn[c.slot ? ctrl.GetLHJRewardID() : ctrl.GetZZPRewardID()];
        }
        EXPECT_EQ(drawn.size(), c.usable.size());
        for (const auto& [id, amount] : c.usable) {
            // Four standard deviations of the count; the source is seeded, so this never flickers.
            const double p = static_cast<double>(amount) / total;
            EXPECT_NEAR(drawn[id], kDraws * p, 4 * std::sqrt(kDraws * p * (1 - p))) << "row " << id;
        }
    }
}

TEST_F(LuckyDrawCtrlTest, AChosenRowSurvivesARestartUntilItsPlayClearsIt) {
    for (int id = 62; id <= 72; ++id) Usable(id, 3);
    const int chosen = Ctrl().GetLHJRewardID();
    ASSERT_GE(chosen, 62);
    // A new process: the state is made again from the store; no new draw.
    LuckyDrawCtrl::ResetStatics();
    LuckyDrawCtrl::Init(false);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Ctrl().GetLHJRewardID(), chosen);
    Ctrl().ClearLHJRewardID();
    EXPECT_EQ(Prefs::GetInt(KeyDef::LHJ_LAST_REWARD_ID, 0), -1);
}

TEST_F(LuckyDrawCtrlTest, TheScratchDealFillsUpToTwentyCardsAndKeepsItsFirstCard) {
    // No usable scratch rows: twenty cards of the common row.
    LuckyDrawCtrl& ctrl = Ctrl();
    EXPECT_EQ(ctrl.ggkRewardList, std::vector<int>(20, 101));
    EXPECT_EQ(ctrl.ggkIconList.size(), 20u);
    EXPECT_EQ(ctrl.ggkFaceList.size(), 20u);
    EXPECT_TRUE(ctrl.IsHasGGkAmount());

    // Row 86 first, then 25 units of 87..100 shuffled: more than twenty cards, no filler.
    Usable(86, 1);
    for (int id = 87; id <= 91; ++id) Usable(id, 5);
    ctrl.Reset(true);
    ASSERT_EQ(ctrl.ggkRewardList.size(), 26u);
    EXPECT_EQ(ctrl.ggkRewardList.front(), 86);
    EXPECT_EQ(std::count(ctrl.ggkRewardList.begin(), ctrl.ggkRewardList.end(), 101), 0);
    std::set<int> themes(ctrl.ggkThemeList.begin(), ctrl.ggkThemeList.end());
    EXPECT_EQ(themes, (std::set<int>{0, 1, 2, 3, 4}));

    // The deal and the scratched cards come back from the store.
    ctrl.UsedGGKCard(3);
    const auto dealt = ctrl.ggkRewardList;
    LuckyDrawCtrl::ResetStatics();
    LuckyDrawCtrl::Init(false);
    EXPECT_EQ(Ctrl().ggkRewardList, dealt);
    EXPECT_TRUE(Ctrl().IsUsedGGKCard(3));
    EXPECT_FALSE(Ctrl().IsUsedGGKCard(4));
    EXPECT_TRUE(Ctrl().IsUsedGGKCard(26)) << "past the end counts as used";
}

TEST_F(LuckyDrawCtrlTest, PlaysLeftVideoGatesAndTheAutomaticOpening) {
    LuckyDrawCtrl& ctrl = Ctrl();
    EXPECT_EQ(ctrl.GetLHJGameCount(), 10);
    ctrl.UseLHJGameCount();
    EXPECT_EQ(ctrl.GetLHJGameCount(), 9);
    for (int rest = 0; rest <= 10; ++rest) {
        EXPECT_EQ(LuckyDrawCtrl::IsLHJWatchAd(rest), rest == 2 || rest == 5 || rest == 8) << rest;
    }
    // With the slot machine out of plays, drawing it gives no page even though the
    // others have plays left.
    Prefs::SetInt(KeyDef::LHJ_GAME_COUNT, 0);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(ctrl.GetRandomGameType());
    EXPECT_EQ(seen, (std::set<int>{-1, 1, 2}));
}

}  // namespace
