// The first-login reward through the real game scene and the simulated cash-out SDK:
// offered to a money user once the balance was read, paid once, gone once it arrived.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/RewardFirstCtrl.h"
#include "economy/RewardSceneFixture.h"
#include "scenes/MessagePopup.h"
#include "scenes/RewardPanels.h"

namespace {

// One install version with the exact reward rows it must be paid, in order, repeats included.
struct WelcomeCase {
    int gameVersion;
    std::vector<int> credited;
    const char* look;  // the version's part of the panel
};

class RewardFirstCtrlTest : public RewardSceneTest {
protected:
    bool Offered() { return Visible(scenes::kFirstRewardPanelName); }
    // Counts one row among all credits, which carry over from one LoadGame to the next within a
    // test.
    int CreditsOf(int row) {
        const auto credited = Credited();
        return static_cast<int>(std::count(credited.begin(), credited.end(), row));
    }
};

// RewardFirstCtrlTest is already a gtest fixture, so only the parameter interface is added to it.
class WelcomeRewardTest : public RewardFirstCtrlTest, public ::testing::WithParamInterface<WelcomeCase> {};

TEST_P(WelcomeRewardTest, OfferedAfterTheFirstBalanceReadPaidOnceAndNotOfferedAgain) {
    // Set before loading, since a new install without this key would be given the current version.
    engine::Prefs::SetInt("game_version", GetParam().gameVersion);
    LoadGame();
    EXPECT_FALSE(Offered()) << "the balance was not read yet when the menu opened";
    Reload();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Shown("Welcome Amount"), "$10.00");
    EXPECT_TRUE(Visible(GetParam().look));
    Tap(scenes::kFirstRewardOkButtonName);
    // Pressed again before any time passes, so a second payment would show up in the credited list
    // below.
    Tap(scenes::kFirstRewardOkButtonName);  // only the first press counts
    StepSeconds(2);
    EXPECT_FALSE(Offered()) << "it closes itself after the press";
    EXPECT_EQ(Credited(), GetParam().credited);
    EXPECT_EQ(engine::Prefs::GetInt(RewardFirstCtrl::kArrivedKey, 0), 1);
    Reload();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Credited(), GetParam().credited);
}

// Both versions are shown $10.00 but are paid differently: version 6 gets row 102 once, version 1
// gets row 37 five times.
INSTANTIATE_TEST_SUITE_P(Installs, WelcomeRewardTest,
                         ::testing::Values(WelcomeCase{6, {102}, "Welcome Coins"},
                                           WelcomeCase{1, {37, 37, 37, 37, 37}, "Welcome Cash"}));

TEST_F(RewardFirstCtrlTest, NotForOrdinaryPlayers) {
    GameMain::IsMoneyUser = false;
    LoadGame();
    // The first load never offers the reward, so only after this second one does its absence prove
    // anything.
    Reload();
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(Credited().empty());
}

TEST_F(RewardFirstCtrlTest, RefusedGrantsAreOfferedAgainAndConfirmedOnesCountWithoutTheBalance) {
    engine::Prefs::SetInt("game_version", 1);
    hostapp::HostConfig refusing;
    // Every grant goes through launchEvent, so failing it refuses them all. The arrived key then
    // stays 0, which keeps the offer open for a later start.
    refusing.bonanza.failMethods = {"launchEvent"};
    LoadGame(refusing);
    Reload();
    ASSERT_TRUE(Offered());
    Tap(scenes::kFirstRewardOkButtonName);
    StepSeconds(2);
    EXPECT_TRUE(Credited().empty());
    EXPECT_EQ(Shown("Message Text"), RewardFirstCtrl::kNoNetworkMessage);
    EXPECT_EQ(engine::Prefs::GetInt(RewardFirstCtrl::kArrivedKey, 0), 0);
    Tap(scenes::kMessageCloseButtonName);

    // A later start: the grants are paid, but no balance can be read to show them.
    hostapp::HostConfig blind;
    // Grants succeed here while the balance read fails, so arrival can only be recorded from the
    // grants' own answers.
    blind.bonanza.failMethods = {"UpdateUserInfo"};
    LoadGame(blind);
    Reload();
    ASSERT_TRUE(Offered());
    Tap(scenes::kFirstRewardOkButtonName);
    StepSeconds(2);
    // All five launches must be credited before the arrived key is set.
    EXPECT_EQ(CreditsOf(RewardFirstCtrl::kCashRewardID), RewardFirstCtrl::kCashLaunches);
    EXPECT_EQ(engine::Prefs::GetInt(RewardFirstCtrl::kArrivedKey, 0), 1) << "every grant confirmed";
    // With a working SDK again, the saved key alone must hold back the offer, and the count of row
    // 37 must stay at five.
    LoadGame();
    Reload();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(CreditsOf(RewardFirstCtrl::kCashRewardID), RewardFirstCtrl::kCashLaunches) << "never more than $10";
}

}  // namespace
