#include <gtest/gtest.h>

#include "host/CompanySDK.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/KeyValueStore.h"
#include "support/HostFixture.h"

namespace {

class CompanySDKTest : public hosttest::HostFixture {
protected:
    CompanySDKTest() {
        engine.SetTargetFrameRate(2);  // hours of game time in few frames
        StartHost();
    }
};

TEST_F(CompanySDKTest, ProtocolNineteenGoesOutAtStartAndThenEveryEightHours) {
    CompanySDK::Instance().Init(false);
    EXPECT_EQ(StatisticLines("upload19Statistics").size(), 1u);
    // Checks run 16 s after start and then once a minute; the first that finds more
    // than 28800 s since the last upload is at 16 + 480 * 60 = 28816 s.
    StepSeconds(28815);
    EXPECT_EQ(StatisticLines("upload19Statistics").size(), 1u);
    StepSeconds(1);
    EXPECT_EQ(StatisticLines("upload19Statistics").size(), 2u);
    // At 57616 s exactly 28800 s have passed, which is not more: the next check sends.
    StepSeconds(28800);
    EXPECT_EQ(StatisticLines("upload19Statistics").size(), 2u);
    StepSeconds(60);
    const auto lines = StatisticLines("upload19Statistics");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time_ms"], kStartMs);
    EXPECT_EQ(lines[1]["time_ms"], kStartMs + 28816000);
    EXPECT_EQ(lines[2]["time_ms"], kStartMs + 57676000);
    for (const auto& line : lines) EXPECT_EQ(line["args"], nlohmann::json::parse(R"([true, "200"])"));  // first run
    EXPECT_EQ(engine.store().GetInt(CompanySDK::KeyLastUpload19Time), (kStartMs + 57676000) / 1000);
    EXPECT_EQ(engine.store().GetInt(CompanySDK::KeyIsNewUser, 1), 0);
}

TEST_F(CompanySDKTest, ALaterRunReportsAReturningUserAndWaitsOutTheEightHours) {
    engine.store().SetInt(CompanySDK::KeyIsNewUser, 0);
    CompanySDK::Instance().Init(false);
    StepSeconds(120);
    const auto lines = StatisticLines("upload19Statistics");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"([false, "200"])"));
    EXPECT_EQ(engine.Find(CompanySDK::kObjectName), &CompanySDK::Instance().gameObject());
}

}  // namespace
