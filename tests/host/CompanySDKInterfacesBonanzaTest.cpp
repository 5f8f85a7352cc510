#include <gtest/gtest.h>

#include <optional>

#include "HostFixture.h"
#include "host/CompanySDKInterfaces.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"

namespace {

class CompanySDKInterfacesBonanzaTest : public hosttest::HostFixture {
protected:
    CompanySDKInterfacesBonanzaTest() { engine.SetTargetFrameRate(10); }

    // The start-up's initialisation: ids as text, the user type, key and secret twice.
    void InitLikeStartUp(const std::string& key, const std::string& secret) {
        CompanySDKInterfacesBonanza::Android::Init(std::to_string(GlobalConfig::CID),
                                                   std::to_string(GlobalConfig::DATA_CHANNEL), GlobalConfig::ID_105,
                                                   CompanySDKInterfaces::BuySDK::GetUserType(), key, secret, false,
                                                   false, key, secret);
    }
};

TEST_F(CompanySDKInterfacesBonanzaTest, TheSDKIsReadyAfterItsDelayOrNever) {
    struct Case {
        const char* name;
        std::optional<double> readyAfterSeconds;
        bool withSecrets;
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
        InitLikeStartUp(each.withSecrets ? GlobalConfig::BONANZA_KEY : "", each.withSecrets ? GlobalConfig::BONANZA_SECRET : "");
        EXPECT_TRUE(CompanySDKInterfacesBonanza::Android::DidInit);
        StepSeconds(start + 1 - engine.frameTime());
        EXPECT_EQ(CompanySDKInterfacesBonanza::IsSDKReady(), each.readyAt1s);
        StepSeconds(2);
        EXPECT_EQ(CompanySDKInterfacesBonanza::IsSDKReady(), each.readyAt3s);
        StepSeconds(3600);
        EXPECT_EQ(CompanySDKInterfacesBonanza::IsSDKReady(), each.readyAt1h);
    }
}

}  // namespace
