/*
 * Runs the A/B test client against the simulated host app. A request leaves a fixed time after
 * Init, the host answers after its configured delay, and that answer decides what the key-value
 * store keeps and what the callback hears. Reads then take the stored value first and the default
 * second. The fetching tests start a host with their own config, call InitLikeStartUp and move
 * simulated time forward, while the parsing test needs neither host nor Init.
 */
#include <gtest/gtest.h>

#include <optional>

#include "host/ABTestManager.h"
#include "host/CompanySDKInterfaces.h"
#include "host/GlobalConfig.h"
#include "platform/engine/KeyValueStore.h"
#include "support/HostFixture.h"

namespace {

class ABTestManagerTest : public hosttest::HostFixture {
protected:
    static constexpr const char* kKey = "difficulty_number";
    // The store entry behind kKey, so the tests can seed and inspect the cache without going
    // through the manager.
    static constexpr const char* kStoredKey = "GameOZORemoteConfig.LocalData.difficulty_number";

    // The start-up's request: test 724 with the default "001a".
    void InitLikeStartUp() {
        CompanySDKInterfaces::BuySDK::Init(GlobalConfig::ID_45, "457", GlobalConfig::PRO_KEY, GlobalConfig::ACCESS_KEY,
                                           false);
        // The callback appends to the fixture's list, so a test sees both the result and how often
        // it came; an empty list means no answer yet.
        ABTestManager::Instance().Init(GlobalConfig::CID, GlobalConfig::ID_105, {724}, {{kKey, "001a"}},
                                       [this](bool success) { answers.push_back(success); });
    }
    std::vector<bool> answers;
};

TEST_F(ABTestManagerTest, TheFetchGoesOutAfterThreeSecondsAndIsAnsweredAfterTheHostsDelay) {
    hostapp::HostConfig config;
    config.abtest.delaySeconds = 1.5;
    config.abtest.values = {{kKey, "001b"}};
    StartHost(config);
    InitLikeStartUp();
    EXPECT_EQ(host->abTest().initIds(), (std::vector<int32_t>{457, 536}));
    // 2.95 s and then 0.1 s more bracket the three-second wait: nothing may leave before 3 s, and
    // one fetch must have left by 3.05 s.
    StepSeconds(2.95);
    EXPECT_TRUE(host->abTest().fetches().empty());
    StepSeconds(0.1);
    ASSERT_EQ(host->abTest().fetches().size(), 1u);
    const hostapp::ABTestFetch& fetch = host->abTest().fetches()[0];
    EXPECT_EQ(fetch.objectName, "ABTestManager");
    EXPECT_EQ(fetch.method, "OnFetchFinish");
    EXPECT_EQ(fetch.sids, std::vector<int32_t>{724});
    EXPECT_EQ(fetch.userType, 8);
    EXPECT_EQ(fetch.channel, "organic");
    // The stored time is when the request was sent, in whole seconds, not when the answer came.
    EXPECT_EQ(engine.store().GetInt(ABTestManager::KeyLastFectchTime), (kStartMs + 3000) / 1000);

    // Sent at 3 s with a 1.5 s delay, the answer is due at 4.5 s. The clock reads 4.45 s after
    // this step and 4.55 s after the next.
    StepSeconds(1.4);
    EXPECT_TRUE(answers.empty());
    StepSeconds(0.1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(ABTestManager::Instance().GetStringValue(kKey), "001b");
    EXPECT_EQ(engine.store().GetString(kStoredKey), "001b");
}

TEST_F(ABTestManagerTest, AnswersDecideWhatTheCacheHolds) {
    struct Case {
        const char* name;
        double delaySeconds;
        bool success;
        std::map<std::string, std::string> values;
        std::optional<std::string> storedBefore;
        std::vector<bool> answers;
        std::string value;
    };
    // The failure rows send a value that differs from the expected one, to prove it is ignored:
    // "001b" stays although "001a" arrives, and with no cache the default "001a" wins over an
    // arriving "001b". A negative delay means the host never answers.
    const Case cases[] = {
        {"success", 1, true, {{kKey, "001b"}}, std::nullopt, {true}, "001b"},
        {"failure keeps the earlier value", 1, false, {{kKey, "001a"}}, "001b", {false}, "001b"},
        {"failure without a cache reads the default", 1, false, {{kKey, "001b"}}, std::nullopt, {false}, "001a"},
        {"a missing key deletes the cached value", 1, true, {}, "001b", {true}, "001a"},
        {"no answer leaves everything", -1, true, {{kKey, "001c"}}, "001b", {}, "001b"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        hostapp::HostConfig config;
        config.abtest.delaySeconds = each.delaySeconds;
        config.abtest.success = each.success;
        config.abtest.values = each.values;
        StartHost(config);
        // Cases share one store, so the entry is removed first; otherwise a row without an earlier
        // value could read what the previous row cached.
        engine.store().DeleteKey(kStoredKey);
        if (each.storedBefore) engine.store().SetString(kStoredKey, *each.storedBefore);
        answers.clear();
        InitLikeStartUp();
        StepSeconds(60);
        EXPECT_EQ(answers, each.answers);
        EXPECT_EQ(ABTestManager::Instance().GetStringValue(kKey), each.value);
    }
}

TEST_F(ABTestManagerTest, IntValuesParseTheWholeText) {
    ABTestManager& manager = ABTestManager::Instance();
    // "001a" starts with digits but does not parse as a whole, so it reads as 0 and not 1. A key
    // with neither a stored value nor a default gives empty text.
    manager.Defaults = {{"level_gap", "12"}, {kKey, "001a"}};
    EXPECT_EQ(manager.GetIntValue("level_gap"), 12);
    EXPECT_EQ(manager.GetIntValue(kKey), 0);
    EXPECT_EQ(manager.GetStringValue("unknown"), "");
}

}  // namespace
