/*
 * Tests the game-side facade of the cash-out account. A request goes to the simulated host, whose
 * answer comes back as text to one of the facade's On...Finish methods; that method updates the
 * cached values and runs the caller's callback. Balances and rates are read from the key-value
 * store, so they can lag behind the account until the next answer. InitWith starts the host before
 * initialising the SDK, and time has to be stepped before an answer shows. Some tests call the
 * On...Finish methods directly to feed answers the host would not give.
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
    // At 20 frames a second a frame lasts 0.05 s, so the first read at 0.1 s and the readiness at
    // 0.2 s used below fall on different frames.
    BonanzaSDKTest() { engine.SetTargetFrameRate(20); }

    // Overrides the readiness of the given config with 0, so the account can answer from the
    // start; a test about late readiness has to do its own initialisation.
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
    // No host is started and nothing is initialised here, so these are the values the game shows
    // on a first run before any answer.
    BonanzaSDK& sdk = *BonanzaSDK::Instance();
    EXPECT_EQ(sdk.GetCash(), 0);
    EXPECT_EQ(sdk.GetCoin(), 0);
    EXPECT_EQ(sdk.GetCurrencyFlag(), "$");
    EXPECT_EQ(sdk.GetCountry(), "US");
    EXPECT_EQ(sdk.GetDollarCurrencyRate(), 1);
    EXPECT_EQ(sdk.GetScale(), 1);
    EXPECT_EQ(sdk.GetLocalCurrency(), 1);
    EXPECT_FALSE(sdk.IsUpdateSuccess());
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
    // Set after Init but before time moves, so no answer is missed. The action is kept after it
    // runs, hence the count of two below.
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
    // Puts a value into the cache that the host did not send, so an overwrite by the next answer
    // would show.
    engine.store().SetString(BonanzaSDK::KeyLocalBonanzaCash, "1.25");
    // The host has no cash to report but a coin count, country and flag.
    sdk.OnUpdateUserInfoFinish("0");
    EXPECT_FLOAT_EQ(sdk.GetCash(), 1.25f);
    engine.store().SetString(BonanzaSDK::KeyLocalBonanzaScale, "3");
    hostapp::HostConfig broken;
    broken.bonanza.readyAfterSeconds = -1;  // never ready: every value reads as missing
    StartHost(broken);
    // Reports success while the host has only missing values to give. The handlers must check each
    // value and not just the "1": a cash of -1 or an empty country leaves the cache as it was.
    sdk.OnUpdateUserInfoFinish("1");
    sdk.OnUpdateCurrencyInfoFinish("1");
    EXPECT_FLOAT_EQ(sdk.GetCash(), 1.25f);
    EXPECT_EQ(sdk.GetCountry(), "US");
    EXPECT_FLOAT_EQ(sdk.GetScale(), 3);
}

TEST_F(BonanzaSDKTest, BalancesFollowTheAccountWhenTheSDKBecomesReadyAndOnFocus) {
    hostapp::HostConfig late;
    late.bonanza.cash = 12345;
    late.bonanza.readyAfterSeconds = 0.2;  // the first read, at 0.1 s, is refused
    StartHost(late);
    CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET, false, false, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET);
    BonanzaSDK& sdk = *BonanzaSDK::Instance();
    StepSeconds(3);
    // The refused first read is not final: the balance is fetched again once the SDK is ready,
    // well within these three seconds.
    EXPECT_FLOAT_EQ(sdk.GetCash(), 12345);

    // A change made in the host's own screens shows when the game has the focus again.
    host->cashOut().ChangeBalances(500.5, 7);
    StepSeconds(1);
    // The account has changed, but nothing told the facade, so the cached balance still shows.
    EXPECT_FLOAT_EQ(sdk.GetCash(), 12345);
    sdk.OnApplicationFocus(true);
    // Regaining the focus only starts a new fetch; the new balances appear once its answer has
    // arrived.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(sdk.GetCash(), 500.5f);
    EXPECT_EQ(sdk.GetCoin(), 7);
}

// The facade is the grant queue's transport: one launch, its answer parsed for the callback.
TEST_F(BonanzaSDKTest, ALaunchAnswerReachesItsCallbackTyped) {
    BonanzaSDK& sdk = InitWith({});
    StepSeconds(1);
    std::vector<std::optional<RewardInCustomEvent>> answers;
    sdk.LaunchEvent(12, [&answers](bool ok, const std::optional<RewardInCustomEvent>& reward) {
        // Folds both callback arguments into one value, so a failure is stored as nullopt whatever
        // reward came with it.
        answers.push_back(ok ? reward : std::nullopt);
    });
    StepSeconds(1);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(answers[0]->RewardType, RewardInCustomEvent::RewardTypeCash);
    EXPECT_EQ(answers[0]->RewardContent, "0.12");  // what reward row 12 pays
    // One launch is counted once in the statistics.
    EXPECT_EQ(StatisticLines("uploadBonanzaStatistics").size(), 1u);

    // Failures and unreadable answers come back as (false, none).
    answers.clear();
    // An answer has three parts: id, type and content. "0" is the failure answer, "x,4" is one
    // part short, and "x,cash,1" has a word where the type number belongs. The callback of the
    // single launch above hears all three.
    for (const char* answer : {"0", "x,4", "x,cash,1"}) sdk.OnLaunchEventFinish(answer);
    EXPECT_EQ(answers, (std::vector<std::optional<RewardInCustomEvent>>(3, std::nullopt)));
}

TEST_F(BonanzaSDKTest, TheGiftExitNotificationRunsTheExitActionOnce) {
    BonanzaSDK& sdk = InitWith({});
    int exits = 0;
    sdk.OnBonanzaExit = [&exits] { ++exits; };
    // A notification with another name must neither run the exit action nor use it up.
    sdk.OnReceiveBonanzaNotification("SomethingElse");
    sdk.OnReceiveBonanzaNotification(BonanzaSDK::kGiftExitNotification);
    // The first matching notification consumes the action, so a repeat does nothing until a new
    // one is set.
    sdk.OnReceiveBonanzaNotification(BonanzaSDK::kGiftExitNotification);
    EXPECT_EQ(exits, 1);
}

TEST_F(BonanzaSDKTest, GoodsAreSortedByRedeemWayAndTheRedeemAnswersReachTheirCallbacks) {
    // The goods cover the three redeem ways: 2 is listed under Cash, 1 under Token and 0 under
    // All. The balances are chosen so that one purchase of each kind can be paid.
    hostapp::HostConfig config = hostapp::HostConfig::Parse(R"({"bonanza": {"cash": 20, "coin": 900, "recovery": 42,
        "goods": [{"id": 1, "type": 1, "name": "PayPal 5", "price": "5", "des": "cash, fast", "stock": 2, "redeem_way": 2},
                  {"id": 2, "type": 2, "name": "Card", "point_price": 500, "stock": 1, "redeem_way": 1},
                  {"id": 3, "type": 2, "name": "Either", "price": "1", "point_price": 1, "stock": 1, "redeem_way": 0}]}})",
                                                            "test");
    BonanzaSDK& sdk = InitWith(config);
    StepSeconds(1);
    // Capturing starts after initialisation, so the console checks at the end cover only the goods
    // and redeem calls.
    hosttest::ConsoleCapture console;
    std::vector<std::string> told;
    // Makes a callback that notes its label with 1 or 0, so a single list shows which answers
    // came, in what order and with what result.
    auto note = [&told](const char* what) {
        return [&told, what](bool ok) { told.push_back(std::string(what) + (ok ? " 1" : " 0")); };
    };
    sdk.UpdateGoodsInfo(note("goods"));
    StepSeconds(0.5);
    ASSERT_TRUE(sdk.IsGoodsInfoValid());
    // The good with redeem way 0 is filed under All only and is not repeated here.
    ASSERT_EQ(sdk.GetGoodsInfo(BonanzaSDK::RedeemWay::Cash)->size(), 1u);
    // The comma in the description survives the trip, although commas get special treatment in the
    // transported text.
    EXPECT_EQ(sdk.GetGoodsInfo(BonanzaSDK::RedeemWay::Cash)->at(0).Des, "cash, fast");
    EXPECT_EQ(sdk.GetGoodsInfo(BonanzaSDK::RedeemWay::Token)->at(0).Name, "Card");
    EXPECT_EQ(sdk.GetGoodsInfo(BonanzaSDK::RedeemWay::All)->at(0).Id, 3);
    // 3 is not a redeem way, which gives a null list and not an empty one; callers must check
    // before using it.
    EXPECT_EQ(sdk.GetGoodsInfo(3), nullptr);

    sdk.Redeem(2, note("redeem"));
    sdk.WithdrawMoney(1, "player@example.com", note("withdraw"));
    sdk.UpdateGoodsRecovery(note("recovery"));
    StepSeconds(0.5);
    EXPECT_EQ(told, (std::vector<std::string>{"goods 1", "redeem 1", "withdraw 1", "recovery 1"}));
    EXPECT_TRUE(sdk.IsGoodsRecoveryValid());
    EXPECT_EQ(sdk.GetGoodsRecovery(), 42);
    // Redeeming does not by itself prove a fresh cache, so the balances are fetched again; a null
    // callback is accepted. Good 1 cost 5 in cash, 20 - 5 = 15, and good 2 cost 500 points, 900 -
    // 500 = 400.
    sdk.UpdateUserInfo(nullptr);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(sdk.GetCash(), 15);
    EXPECT_EQ(sdk.GetCoin(), 400);
    for (const char* line :
         {"UpdateGoodsInfo", "OnUpdateGoodsInfoFinish 1", "Redeem 2", "WithdrawMoney 1", "OnRedeemFinish 1",
          "OnWithdrawMoneyFinish 1", "UpdateGoodsRecovery", "OnUpdateGoodsRecoveryFinish 1"}) {
        EXPECT_NE(console.AllText().find(line), std::string::npos) << line;
    }
    EXPECT_EQ(console.AllText().find("player@example.com"), std::string::npos) << "the pay account is not logged";
}

TEST_F(BonanzaSDKTest, AMalformedGoodIsSkipped) {
    struct Case {
        const char* text;
        bool readable;
    };
    // A good is exactly nine fields separated by "|". Each bad row departs from the readable one
    // in a single way, so a failure points to one rule.
    const Case cases[] = {
        {"1|1|A|img|5|0|a[comma] b[comma] c|3|2", true},
        {"1|1|A|img|5|0|d|3", false},       // eight fields
        {"1|1|A|img|5|0|d|3|2|9", false},   // ten fields
        {"x|1|A|img|5|0|d|3|2", false},     // id not a number
        {"1|1|A|img|5|many|d|3|2", false},  // point price not a number
        {"1|1|A|img|5|0|d|3|", false},      // empty redeem way
    };
    for (const Case& each : cases) {
        const auto goods = BonanzaSDK::ParseGoods(each.text);
        EXPECT_EQ(goods.has_value(), each.readable) << each.text;
    }
    // Commas inside a field are sent as the marker "[comma]" and turned back while parsing.
    EXPECT_EQ(BonanzaSDK::ParseGoods(cases[0].text)->Des, "a, b, c");
}

}  // namespace
