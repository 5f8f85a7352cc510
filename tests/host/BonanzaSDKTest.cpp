/*
 * These tests check the game-side Bonanza client, which keeps balances, country and rates in the
 * local store and refreshes them from a simulated host. Initialisation leads to a user-info and a
 * currency answer, and each good one updates the cache that the getters read. Launched events come
 * back as text, are parsed into a reward and go to the callback registered last. Some tests call
 * the answer handlers directly to feed in failures that the host would not produce by itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "platform/engine/KeyValueStore.h"
#include "support/HostFixture.h"

namespace {

class BonanzaSDKTest : public hosttest::HostFixture {
protected:
    // Each frame is 0.05 s of game time, so the one-second steps below take 20 frames.
    BonanzaSDKTest() { engine.SetTargetFrameRate(20); }

    // Overrides the caller's readiness with 0, so it cannot serve a test that needs a late or
    // never-ready SDK; such a test starts its host itself. The host has to be running before Init
    // is called.
    BonanzaSDK& InitWith(hostapp::HostConfig config) {
        config.bonanza.readyAfterSeconds = 0;
        StartHost(std::move(config));
        CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 8, GlobalConfig::BONANZA_KEY,
                                                   GlobalConfig::BONANZA_SECRET, false, false,
                                                   GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
        return *BonanzaSDK::Instance();
    }
};

TEST_F(BonanzaSDKTest, BeforeAnyAnswerTheDefaultsShow) {
    BonanzaSDK& sdk = *BonanzaSDK::Instance();
    EXPECT_EQ(sdk.GetCash(), 0);
    EXPECT_EQ(sdk.GetCoin(), 0);
    EXPECT_EQ(sdk.GetCurrencyFlag(), "$");
    EXPECT_EQ(sdk.GetCountry(), "US");
    EXPECT_EQ(sdk.GetDollarCurrencyRate(), 1);
    EXPECT_EQ(sdk.GetScale(), 1);
    EXPECT_EQ(sdk.GetLocalCurrency(), 1);
    EXPECT_FALSE(sdk.IsUpdateSuccess());
    // The object must carry this exact name, because answers are delivered to an object by its
    // name.
    EXPECT_EQ(engine.Find("BonanzaSDK"), &sdk.gameObject());
}

TEST_F(BonanzaSDKTest, InitFetchesBalancesAndRatesShortlyAfter) {
    hostapp::HostConfig config;
    config.bonanza.cash = 2.5;
    config.bonanza.coin = 40;
    config.bonanza.country = "de";
    config.bonanza.currencyFlag = "€";
    config.bonanza.dollarCurrencyRate = 0.9;
    BonanzaSDK& sdk = InitWith(config);
    int told = 0;
    // Registered after Init but before any frame is stepped, which is early enough to catch both
    // answers. Only successes are counted, so a failed answer would leave the total below 2.
    sdk.SetUpdateUserStaticAction([&told](bool success) { told += success ? 1 : 0; });
    StepSeconds(1);
    EXPECT_FLOAT_EQ(sdk.GetCash(), 2.5f);
    EXPECT_EQ(sdk.GetCoin(), 40);
    EXPECT_EQ(sdk.GetCountry(), "DE");  // stored in upper case
    EXPECT_EQ(sdk.GetCurrencyFlag(), "€");
    EXPECT_FLOAT_EQ(sdk.GetDollarCurrencyRate(), 0.9f);
    EXPECT_TRUE(sdk.IsUpdateSuccess());
    EXPECT_EQ(told, 2);  // the user-info and the currency answer
}

TEST_F(BonanzaSDKTest, NegativeOrEmptyAnswersNeverOverwriteTheCache) {
    BonanzaSDK& sdk = InitWith({});
    StepSeconds(1);
    // Planted straight in the store, as text, so that a value differing from the host's shows
    // whether an answer overwrote it.
    engine.store().SetString(BonanzaSDK::KeyLocalBonanzaCash, "1.25");
    // The host has no cash to report but a coin count, country and flag.
    sdk.OnUpdateUserInfoFinish("0");
    EXPECT_FLOAT_EQ(sdk.GetCash(), 1.25f);
    engine.store().SetString(BonanzaSDK::KeyLocalBonanzaScale, "3");
    hostapp::HostConfig broken;
    broken.bonanza.readyAfterSeconds = -1;  // never ready: every value reads as missing
    StartHost(broken);
    sdk.OnUpdateUserInfoFinish("1");
    // Both answers claim success, yet the host gives -1 or an empty text for each value, so the
    // client has to check the values as well as the status.
    sdk.OnUpdateCurrencyInfoFinish("1");
    EXPECT_FLOAT_EQ(sdk.GetCash(), 1.25f);
    EXPECT_EQ(sdk.GetCountry(), "US");
    EXPECT_FLOAT_EQ(sdk.GetScale(), 3);
}

TEST_F(BonanzaSDKTest, LaunchedEventsReachTheLastCaller) {
    BonanzaSDK& sdk = InitWith({});
    StepSeconds(1);
    std::vector<std::optional<RewardInCustomEvent>> first, second;
    sdk.LaunchEvent(12, [&first](bool ok, const std::optional<RewardInCustomEvent>& reward) {
        // Folds a failure and a missing reward into the same empty entry, so an entry with a value
        // proves both success and a readable reward.
        first.push_back(ok ? reward : std::nullopt);
    });
    // Launched before event 12 is answered. There is one callback slot, so this call replaces the
    // first callback, and both answers arrive here in launch order.
    sdk.LaunchEvent(13, [&second](bool ok, const std::optional<RewardInCustomEvent>& reward) {
        second.push_back(ok ? reward : std::nullopt);
    });
    StepSeconds(1);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 2u);
    ASSERT_TRUE(second[0].has_value());
    EXPECT_EQ(second[0]->RewardType, RewardInCustomEvent::RewardTypeCash);
    EXPECT_EQ(second[0]->RewardContent, "0.12");  // what reward row 12 pays
    EXPECT_EQ(StatisticLines("uploadBonanzaStatistics").size(), 2u);

    // Failures and unreadable answers come back as (false, none).
    second.clear();
    // A plain failure, an answer with too few fields, and one whose type is not a number; a good
    // one reads like "7,4,0.1". The second callback is still registered after its two answers, so
    // each of these reaches it too.
    for (const char* answer : {"0", "x,4", "x,cash,1"}) sdk.OnLaunchEventFinish(answer);
    EXPECT_EQ(second, (std::vector<std::optional<RewardInCustomEvent>>(3, std::nullopt)));
}

TEST_F(BonanzaSDKTest, TheGiftExitNotificationRunsTheExitActionOnce) {
    BonanzaSDK& sdk = InitWith({});
    int exits = 0;
    sdk.OnBonanzaExit = [&exits] { ++exits; };
    sdk.OnReceiveBonanzaNotification("SomethingElse");
    sdk.OnReceiveBonanzaNotification(BonanzaSDK::kGiftExitNotification);
    // The same notification again: the action has already run, so the count stays at 1.
    sdk.OnReceiveBonanzaNotification(BonanzaSDK::kGiftExitNotification);
    EXPECT_EQ(exits, 1);
}

}  // namespace
