// The piggy bank through the real game scene and the simulated cash-out SDK: the day's
// tasks, claiming a star, the jar's two stages, refusals and the next game day.
#include <gtest/gtest.h>

// GCC 12 at -O1 warns that std::regex's matcher state may be used uninitialized, a
// known false positive of its -Wmaybe-uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

#include "economy/PiggyBank.h"
#include "economy/RewardFirstCtrl.h"
#include "economy/RewardSceneFixture.h"
#include "host/BonanzaSDK.h"
#include "platform/engine/Image.h"
#include "scenes/MenuPanels.h"
#include "scenes/MessagePopup.h"
#include "scenes/RewardPanels.h"

namespace {

class PiggyBankTest : public RewardSceneTest {
protected:
    PiggyBankTest() {
        FeatureSettings::piggyBank = true;
        engine::Prefs::SetInt(RewardFirstCtrl::kArrivedKey, 1);  // the welcome reward is behind
    }
    // Levels won today, as the level flow counts them.
    static void WinLevels(int count) {
        for (int i = 0; i < count; ++i) PropCtrl::AddLevelCount();
    }
    static void HoldStars(int stars) {
        for (int i = 0; i < stars; ++i) PropCtrl::AddTaskStar();
    }
    void OpenPiggyBank() {
        // Ten levels today also bring the rating panel, under the piggy bank.
        if (Visible(scenes::kRatingPanelName)) Tap(scenes::kRatingCloseButtonName);
        if (!Visible(scenes::kPiggyBankPanelName)) Tap("Piggy Button");
        ASSERT_TRUE(Visible(scenes::kPiggyBankPanelName));
    }
    // What row n shows: description, progress, claim button shown.
    struct Row {
        std::string desc, progress;
        bool claim;
        bool operator==(const Row&) const = default;
    };
    Row RowAt(int n) {
        const std::string index = std::to_string(n);
        return {Shown("Task Desc " + index), Shown("Task Progress " + index),
                Visible(scenes::kTaskClaimButtonName + index)};
    }
    void Claim(int row) {
        Tap(scenes::kTaskClaimButtonName + std::to_string(row));
        StepSeconds(1.2);  // the answer, and the rows redrawn
    }
};

TEST_F(PiggyBankTest, TheMenuEntranceFollowsTheSetting) {
    FeatureSettings::piggyBank = false;
    LoadGame();
    EXPECT_TRUE(PropCtrl::IsMaskPiggy());
    EXPECT_FALSE(Visible("Piggy Button"));
    EXPECT_FALSE(Visible("Piggy Button 2"));
    FeatureSettings::piggyBank = true;
    Reload();
    EXPECT_TRUE(Visible("Piggy Button"));
    EXPECT_TRUE(Visible("Piggy Button 2"));
    Tap("Piggy Button");
    EXPECT_TRUE(Visible(scenes::kPiggyBankPanelName));
    Tap(scenes::kPiggyCloseButtonName);
    EXPECT_FALSE(Visible(scenes::kPiggyBankPanelName));
}

TEST_F(PiggyBankTest, TwelveLevelsFinishTwoTasksAndAClaimPaysAStar) {
    LoadGame();
    WinLevels(12);
    Reload();  // a finished task waits: the menu opens the piggy bank by itself
    ASSERT_TRUE(Visible(scenes::kPiggyBankPanelName));
    EXPECT_EQ(RowAt(1), (Row{"Complete 5 levels", "5/5", true}));
    EXPECT_EQ(RowAt(2), (Row{"Complete 10 levels", "10/10", true}));
    EXPECT_EQ(RowAt(3), (Row{"Complete 20 levels", "12/20", false}));
    EXPECT_EQ(Shown("Star Bar Text"), "0/6");
    EXPECT_EQ(Shown("Piggy Prize"), "$0.5");

    Claim(1);
    EXPECT_EQ(Credited(), std::vector<int>{PiggyBank::kTaskStarRewardID});
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 1);
    EXPECT_EQ(engine::Prefs::GetInt("task_star_amount", 0), 1);
    EXPECT_EQ(Shown("Star Bar Text"), "1/6");
    EXPECT_FLOAT_EQ(engine.Find("Star Bar Fill")->GetComponent<engine::Image>()->fillAmount(), 1.0f / 6);
    // Claimed tasks go last and count down to the next game day.
    EXPECT_EQ(RowAt(1), (Row{"Complete 10 levels", "10/10", true}));
    EXPECT_EQ(RowAt(2), (Row{"Complete 20 levels", "12/20", false}));
    const Row claimed = RowAt(3);
    EXPECT_EQ(claimed.progress, "");
    EXPECT_FALSE(claimed.claim);
    EXPECT_TRUE(std::regex_match(claimed.desc, std::regex(R"(\d\d:\d\d:\d\d)"))) << claimed.desc;
    const std::string before = claimed.desc;
    StepSeconds(2);
    EXPECT_NE(Shown("Task Desc 3"), before);
    EXPECT_FALSE(PiggyBank::IsHasReward() && PiggyBank::IsGetTaskReward(2)) << "task 2 still waits";

    // A claimed task cannot be claimed again.
    PiggyBank& piggy = *engine.Find(scenes::kPiggyBankPanelName)->GetComponent<PiggyBank>();
    piggy.OnGetTaskReward(1);
    StepSeconds(1);
    EXPECT_EQ(Credited().size(), 1u);
}

TEST_F(PiggyBankTest, TheJarPaysItsTwoStagesOnceAndThenHasNothingToFill) {
    LoadGame();
    WinLevels(20);
    HoldStars(5);
    Reload();
    OpenPiggyBank();
    EXPECT_EQ(Shown("Star Bar Text"), "5/6");

    Claim(1);  // the sixth star breaks the jar
    EXPECT_EQ(Credited(), (std::vector<int>{21, 13}));
    EXPECT_GT(engine.Find("Piggy Jar")->GetComponent<engine::RectTransform>()->sizeDelta().x, 280)
        << "it shakes and swells";
    EXPECT_EQ(engine::Prefs::GetInt("task_reward_1", 0), 1);
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 0);
    EXPECT_EQ(StatisticObjects(PiggyBank::kStatPiggyGet), std::vector<std::string>{"1"});
    EXPECT_TRUE(Visible("Piggy Paid"));
    EXPECT_EQ(Shown("Piggy Paid Text"), "+$0.5");
    StepSeconds(2);
    EXPECT_FALSE(Visible("Piggy Paid"));
    EXPECT_EQ(PiggyBank::GetTaskStarID(), 2);
    EXPECT_EQ(Shown("Star Bar Text"), "0/12");
    EXPECT_EQ(Shown("Piggy Prize"), "$1");

    // Stage 2: eleven stars held, the next claim breaks it; the panel closes itself.
    HoldStars(11);
    Claim(1);
    EXPECT_EQ(Credited(), (std::vector<int>{21, 13, 21, 14}));
    EXPECT_EQ(engine::Prefs::GetInt("task_reward_2", 0), 1);
    EXPECT_EQ(StatisticObjects(PiggyBank::kStatPiggyGet), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(PiggyBank::GetTaskStarID(), -1);
    StepSeconds(2);
    EXPECT_FALSE(Visible(scenes::kPiggyBankPanelName));

    // Nothing left to fill: a claim still pays its star, the jar pays nothing more.
    OpenPiggyBank();
    Claim(1);
    EXPECT_EQ(Credited(), (std::vector<int>{21, 13, 21, 14, 21}));
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 1);
    EXPECT_EQ(PiggyBank::GetTaskStarID(), -1);
}

TEST_F(PiggyBankTest, ARefusedStarShowsTheDayLimitAndARefusedStageStaysFull) {
    hostapp::HostConfig refusing;
    refusing.bonanza.failMethods = {"launchEvent"};
    LoadGame(refusing);
    WinLevels(5);
    HoldStars(6);  // full: its payment was refused before
    Reload();
    OpenPiggyBank();
    StepSeconds(1);
    // The full jar tried again at the opening and was refused: nothing shown as paid.
    EXPECT_EQ(Shown("Message Text"), PiggyBank::kNoNetworkMessage);
    EXPECT_FALSE(Visible("Piggy Paid"));
    EXPECT_EQ(engine::Prefs::GetInt("task_reward_1", 0), 0);
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 6);
    EXPECT_TRUE(Visible("Star Bar Prize"));
    Tap(scenes::kMessageCloseButtonName);

    // The SDK refuses the star (its day's limit): the task stays claimed, no star.
    Claim(1);
    EXPECT_EQ(Shown("Message Text"), PiggyBank::kRefusedMessage);
    EXPECT_TRUE(PiggyBank::IsGetTaskReward(1));
    EXPECT_FALSE(PiggyBank::IsHasReward());
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 6);
    EXPECT_TRUE(Credited().empty());

    // With the SDK paying again, the full jar breaks when the panel opens.
    LoadGame();
    OpenPiggyBank();
    StepSeconds(0.5);
    EXPECT_EQ(Credited(), std::vector<int>{13});
    EXPECT_EQ(engine::Prefs::GetInt("task_reward_1", 0), 1);
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 0);
}

TEST_F(PiggyBankTest, ThreeStarsADayAndTheNextGameDayOpensTheTasksAgain) {
    LoadGame();
    WinLevels(20);
    Reload();
    OpenPiggyBank();
    for (int i = 0; i < 3; ++i) Claim(1);  // the top row is the next claimable task
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 3);
    EXPECT_FALSE(PiggyBank::IsHasReward());
    for (int row = 1; row <= 3; ++row) EXPECT_FALSE(Visible(scenes::kTaskClaimButtonName + std::to_string(row)));

    // A start 22 hours after this game day began is a new game day.
    clockAheadSeconds = PropCtrl::kNewDaySeconds;
    LoadGame();
    OpenPiggyBank();
    EXPECT_EQ(RowAt(1), (Row{"Complete 5 levels", "0/5", false}));
    EXPECT_EQ(RowAt(2), (Row{"Complete 10 levels", "0/10", false}));
    EXPECT_EQ(RowAt(3), (Row{"Complete 20 levels", "0/20", false}));
    EXPECT_EQ(Shown("Star Bar Text"), "3/6") << "stars stay in the jar";
}

TEST_F(PiggyBankTest, ADayChangeWhileAClaimIsOnItsWayKeepsTheStarAndShowsTheNewDay) {
    LoadGame();
    WinLevels(5);
    Reload();
    OpenPiggyBank();
    Tap(scenes::kTaskClaimButtonName + std::string("1"));
    // The store begins a new game day before the SDK's answer arrives.
    clockAheadSeconds = PropCtrl::kNewDaySeconds;
    PropCtrl::InitData();
    StepSeconds(1.2);
    EXPECT_EQ(PropCtrl::s_TaskStarAmount, 1) << "the star the SDK paid";
    EXPECT_EQ(Shown("Star Bar Text"), "1/6");
    EXPECT_TRUE(PropCtrl::s_DailyRewardList.empty());
    EXPECT_EQ(RowAt(1), (Row{"Complete 5 levels", "0/5", false}));
}

TEST_F(PiggyBankTest, AnAmountThatIsNotOneShowsNoPrize) {
    LoadGame();
    auto& rows = DataMgr::s_RewardPoolList;
    const CRewardPool shipped = rows[12];
    rows[12] = CRewardPool(RewardRow(13, shipped.m_TypeID, 1, 1, RewardRow::kRewardTypeCash, -0.5f, 1));
    OpenPiggyBank();
    EXPECT_EQ(Shown("Piggy Prize"), "") << "a negative row 13";
    EXPECT_EQ(Shown("Star Bar Prize"), "");
    rows[12] = shipped;
    // A damaged currency rate in the balance cache: no amount either.
    engine::Prefs::SetString(BonanzaSDK::KeyLocalBonanzaLocalCurrency, "nan");
    Tap(scenes::kPiggyCloseButtonName);
    OpenPiggyBank();
    EXPECT_EQ(Shown("Piggy Prize"), "");
}

}  // namespace
