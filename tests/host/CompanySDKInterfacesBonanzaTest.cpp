/*
 * Tests the static interface to the cash-out SDK directly, without the caching facade. Values are
 * read straight from the host's account, while requests name an object and a method to which the
 * answer is sent later as text. Both depend on readiness, which needs a key and secret at
 * initialisation and a configured delay that has passed. The tests therefore start a host,
 * initialise as the start-up does and step time across the moment of readiness.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "support/HostFixture.h"

namespace {

class CompanySDKInterfacesBonanzaTest : public hosttest::HostFixture {
protected:
    // At 10 frames a second the hour stepped in each readiness case comes to 36,000 frames.
    CompanySDKInterfacesBonanzaTest() { engine.SetTargetFrameRate(10); }

    // The start-up's initialisation: ids as text, the user type, key and secret twice.
    void InitLikeStartUp(const std::string& key, const std::string& secret) {
        CompanySDKInterfacesBonanza::Android::Init(
            std::to_string(GlobalConfig::CID), std::to_string(GlobalConfig::DATA_CHANNEL), GlobalConfig::ID_105,
            CompanySDKInterfaces::BuySDK::GetUserType(), key, secret, false, false, key, secret);
    }
};

TEST_F(CompanySDKInterfacesBonanzaTest, TheSDKIsReadyAfterItsDelayOrNever) {
    struct Case {
        const char* name;
        // Without a value the SDK never becomes ready, the same as with a negative one; 0 means
        // ready at once.
        std::optional<double> readyAfterSeconds;
        bool withSecrets;
        // Expected readiness at 1 s, at 3 s and about an hour after the start. For a delay of 2 s
        // that is false, true, true.
        bool readyAt1s, readyAt3s, readyAt1h;
    };
    const Case cases[] = {
        {"ready after 2 s", 2.0, true, false, true, true},
        {"ready at once", 0.0, true, true, true, true},
        {"no readiness configured", std::nullopt, true, false, false, false},
        {"negative readiness", -1.0, true, false, false, false},
        {"no key and secret", 2.0, false, false, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        hostapp::HostConfig config;
        config.bonanza.readyAfterSeconds = each.readyAfterSeconds;
        StartHost(config);
        const double start = engine.frameTime();
        EXPECT_FALSE(CompanySDKInterfacesBonanza::IsSDKReady());  // before init
        InitLikeStartUp(each.withSecrets ? GlobalConfig::BONANZA_KEY : "",
                        each.withSecrets ? GlobalConfig::BONANZA_SECRET : "");
        // Only records that initialisation was called. It is true for the rows that never become
        // ready as well, so it cannot stand in for IsSDKReady.
        EXPECT_TRUE(CompanySDKInterfacesBonanza::Android::DidInit);
        // Steps to one second after the recorded start and not simply by one second, so any time
        // spent during initialisation does not shift the check.
        StepSeconds(start + 1 - engine.frameTime());
        EXPECT_EQ(CompanySDKInterfacesBonanza::IsSDKReady(), each.readyAt1s);
        StepSeconds(2);
        EXPECT_EQ(CompanySDKInterfacesBonanza::IsSDKReady(), each.readyAt3s);
        StepSeconds(3600);
        EXPECT_EQ(CompanySDKInterfacesBonanza::IsSDKReady(), each.readyAt1h);
    }
}

using Answer = std::pair<std::string, std::string>;

// Collects the answers the SDK sends to one named object.
class AnswerSink : public engine::Component {
public:
    std::vector<Answer> answers;  // method, argument
    void Listen(const std::string& method) {
        // The handler runs long after Listen has returned, so it holds its own copy of the method
        // name; that copy also labels the answer.
        RegisterMessageHandler(method,
                               [this, method](const std::string& argument) { answers.emplace_back(method, argument); });
    }
};

TEST_F(CompanySDKInterfacesBonanzaTest, TheAccountAnswersOnlyOnceTheSDKIsReady) {
    hostapp::HostConfig config;
    config.bonanza.readyAfterSeconds = 0.5;
    config.bonanza.cash = 1.5;
    config.bonanza.coin = 20;
    StartHost(config);
    // The object's name is the address given in the requests below, and its handlers are
    // registered before the first request is made.
    auto& sink = engine.CreateObject("Sink").AddComponent<AnswerSink>();
    for (const char* method : {"OnUser", "OnCurrency", "OnEvent"}) sink.Listen(method);
    InitLikeStartUp(GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);

    // Not ready yet: no values, and every request is answered as a failure.
    EXPECT_EQ(CompanySDKInterfacesBonanza::GetCash(), -1);
    EXPECT_EQ(CompanySDKInterfacesBonanza::GetCoin(), -1);
    EXPECT_EQ(CompanySDKInterfacesBonanza::GetCurrencyFlag(), "");
    EXPECT_EQ(CompanySDKInterfacesBonanza::GetScale(), -1);
    CompanySDKInterfacesBonanza::UpdateUserInfo("Sink", "OnUser");
    CompanySDKInterfacesBonanza::LaunchEvent(7, "Sink", "OnEvent");
    // This second delivers both failures and also carries the SDK past its readiness at 0.5 s, so
    // the same calls succeed below.
    StepSeconds(1);
    ASSERT_EQ(sink.answers.size(), 2u);
    EXPECT_EQ(sink.answers[0], (Answer("OnUser", "0")));
    EXPECT_EQ(sink.answers[1], (Answer("OnEvent", "0")));

    sink.answers.clear();
    EXPECT_FLOAT_EQ(CompanySDKInterfacesBonanza::GetCash(), 1.5f);
    EXPECT_EQ(CompanySDKInterfacesBonanza::GetCoin(), 20);
    EXPECT_EQ(CompanySDKInterfacesBonanza::GetCurrencyFlag(), "$");
    // The country comes in the host's own lower case; the facade above this interface is what
    // turns it into upper case.
    EXPECT_EQ(CompanySDKInterfacesBonanza::getCountry(), "us");
    EXPECT_FLOAT_EQ(CompanySDKInterfacesBonanza::GetDollarCurrencyRate(), 1);
    CompanySDKInterfacesBonanza::UpdateCurrencyInfo("Sink", "OnCurrency");
    CompanySDKInterfacesBonanza::LaunchEvent(7, "Sink", "OnEvent");
    StepSeconds(1);
    ASSERT_EQ(sink.answers.size(), 2u);
    EXPECT_EQ(sink.answers[0], (Answer("OnCurrency", "1")));
    EXPECT_EQ(sink.answers[1], (Answer("OnEvent", "7,4,0.1")));  // reward row 7 pays $0.10
    // The reward is credited by the launch itself: 1.5 + 0.1 = 1.6, visible without an
    // UpdateUserInfo because this getter asks the account.
    EXPECT_FLOAT_EQ(CompanySDKInterfacesBonanza::GetCash(), 1.6f);

    CompanySDKInterfacesBonanza::OpenCashOut();
    CompanySDKInterfacesBonanza::OpenDetail();
    // The host records the screens in the order they were opened.
    EXPECT_EQ(host->cashOut().screensOpened(), (std::vector<std::string>{"openCashOut", "openDetail"}));
}

}  // namespace
