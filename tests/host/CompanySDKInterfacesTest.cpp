/*
 * Sends calls through the static SDK wrappers and checks what the simulated host records or
 * answers. Each call names a Java class, a method and its arguments. With a host started,
 * statistics calls end up as recorded lines and typed calls return values from the host's
 * configuration; with none, they log errors and return defaults. The tests therefore differ mainly
 * in whether StartHost runs before the first wrapper call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/CompanySDKInterfaces.h"
#include "host/GlobalConfig.h"
#include "support/HostFixture.h"

using nlohmann::json;
using Statistics = CompanySDKInterfaces::Statistics;
using BuySDK = CompanySDKInterfaces::BuySDK;

namespace {

class CompanySDKInterfacesTest : public hosttest::HostFixture {};

TEST_F(CompanySDKInterfacesTest, StatisticLinesCarryTheJavaArgumentOrder) {
    StartHost();
    struct Case {
        // args holds JSON text that is parsed before comparing, so spacing is free but types
        // count: 2154 and "2154" would differ.
        std::function<void()> send;
        const char* className;
        const char* method;
        const char* args;
    };
    const char* statistics = "com.ozo.companysdk.statistic.OZOStatisticsManager";
    const Case cases[] = {
        // The game's function id 1962 becomes 2154; the tab goes before the entrance.
        {[] { Statistics::Upload103Statistics(1962, "hauler_enter", "", "", ""); }, statistics, "upload103Statistics",
         R"([2154, "hauler_enter", "", "", ""])"},
        {[] { Statistics::Upload103Statistics(1962, "lhj_show", "", "3", ""); }, statistics, "upload103Statistics",
         R"([2154, "lhj_show", "", "", "3"])"},
        {[] { Statistics::Upload103Statistics(1962, "hauler_game_win", "12", "", "tab"); }, statistics,
         "upload103Statistics", R"([2154, "hauler_game_win", "12", "tab", ""])"},
        {[] { Statistics::Upload105Statistics(536, "ad_requst", "unit-7", "1", "", "", ""); }, statistics,
         "upload105Statistics", R"([536, "ad_requst", "unit-7", "1", "", "", ""])"},
        {[] { Statistics::Upload19Statistics(true, "200"); }, statistics, "upload19Statistics", R"([true, "200"])"},
        {[] { Statistics::Upload101Statistics(2153, "op", "obj", "ent", "tab", true); }, statistics,
         "upload101Statistics", R"([2153, "op", "obj", "ent", "tab", true])"},
        {[] {
             // The list travels as one string joined with "#", so {"a", "b", "c"} must arrive as
             // "a#b#c".
             Statistics::Upload59Statistics(59, {"a", "b", "c"}, "op", 1, "e", "p", "ao", "r", "ot", "t");
         },
         statistics, "upload59Statistics", R"([59, "a#b#c", "op", 1, "e", "p", "ao", "r", "ot", "t"])"},
        {[] { BuySDK::AFStaitistic("", "", "next_day"); }, "com.ozo.companysdk.buysdk.OZOBuySDKManager", "afStaitistic",
         R"(["", "", "next_day"])"},
    };
    // All calls go out before any line is read, and line i is compared with case i, so the table's
    // order is the sending order.
    for (const Case& each : cases) each.send();
    Statistics::SetProtocal105IdForiOS("536");  // nothing on Android

    // The size is asserted first because the loop uses the line index to read cases; an extra line
    // would run past the array.
    const auto lines = StatisticLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], json({{"class", cases[i].className},
                                  {"method", cases[i].method},
                                  {"args", json::parse(cases[i].args)},
                                  {"time_ms", kStartMs}}));
    }
}

TEST_F(CompanySDKInterfacesTest, TheUserTypeChangesFromOrdinaryToBuyChannelAtTenSeconds) {
    hostapp::HostConfig config;
    config.buy.userType = 8;
    config.buy.channel = "fb_ads";
    // The pair is seconds and new type: 8 is reported up to 9.9 s, 3 from 10.0 s on.
    config.buy.userTypeChanges = {{10.0, 3}};
    StartHost(config);
    BuySDK::Init(GlobalConfig::ID_45, std::to_string(GlobalConfig::CID), GlobalConfig::PRO_KEY,
                 GlobalConfig::ACCESS_KEY, false);
    EXPECT_EQ(BuySDK::GetUserType(), 8);
    EXPECT_EQ(BuySDK::GetChannel(), "fb_ads");
    StepSeconds(9.9);
    EXPECT_EQ(BuySDK::GetUserType(), 8);
    StepSeconds(0.1);
    EXPECT_EQ(BuySDK::GetUserType(), 3);
    // A minute later the type is still 3, so the change is neither repeated nor undone.
    StepSeconds(60);
    EXPECT_EQ(BuySDK::GetUserType(), 3);
}

TEST_F(CompanySDKInterfacesTest, WithoutAHostEveryCallIsAnErrorAndTypedCallsGiveDefaults) {
    // StartHost is left out on purpose, and the capture must exist before the first call to count
    // its errors.
    hosttest::ConsoleCapture console;
    Statistics::Upload103Statistics(1962, "hauler_enter", "", "", "");
    EXPECT_EQ(BuySDK::GetUserType(), 0);
    EXPECT_EQ(BuySDK::GetChannel(), "");
    EXPECT_FALSE(CompanySDKInterfaces::ABTest::ContainsKey("difficulty_number"));
    // Four calls at two errors each give 8, so adding a call above changes this number.
    EXPECT_EQ(console.Count(engine::LogType::Error), 8);  // each handle's open and its call
    EXPECT_NE(console.AllText().find(
                  "Java: class not found: com.ozo.companysdk.buysdk.OZOBuySDKManager (calling getUserType())"),
              std::string::npos);
}

}  // namespace
