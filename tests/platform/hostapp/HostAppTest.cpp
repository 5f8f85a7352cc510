/*
 * Runs a HostApp inside a test engine and talks to it as a game would, through JavaClass calls by
 * class name, then checks the returned values, the host's records and the statistics file on disk.
 * The fixture owns the host, so a test can end it and start another over the same data folder. The
 * clock handed to the host follows engine frame time, which makes time stamps predictable. Delayed
 * answers arrive as messages to a scene object, so those tests must step the engine before they
 * look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/hostapp/HostApp.h"
#include "platform/java/JavaClass.h"
#include "support/EngineFixture.h"

using hostapp::HostApp;
using hostapp::HostAppDef;
using java::JavaClass;

namespace {

// A scene object that records the host messages sent to it.
class Listener : public engine::Component {
public:
    void Awake() override {
        // The handler name must match the one the fetch calls pass. The engine time after the "@"
        // varies with the frame, so the test compares just the first two characters.
        RegisterMessageHandler("OnFetchFinish", [this](const std::string& status) {
            answers.push_back(status + "@" + std::to_string(engine::Time::time()));
        });
    }
    std::vector<std::string> answers;
};

class HostAppTest : public testsupport::EngineTest {
protected:
    HostApp& Start(hostapp::HostConfig config = {}) {
        HostAppDef def;
        def.config = std::move(config);
        // Starts at 1000 and adds frame time in rounded milliseconds: a line written before any
        // step is stamped 1000, one written after two seconds 3000.
        def.clockMs = [this] { return 1000 + std::llround(engine.frameTime() * 1000); };
        // The new host is built before the assignment would destroy an old one, so a test that
        // restarts resets host first; otherwise two would exist at once.
        host = std::make_unique<HostApp>(engine, std::move(def));
        return *host;
    }
    // A missing file gives an empty list. A line that is not complete JSON makes parse throw,
    // which fails the test.
    std::vector<nlohmann::json> FileLines() const {
        std::ifstream in(data.path() / "host" / "statistics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    Listener& listener = engine.CreateObject("Listener").AddComponent<Listener>();
    std::unique_ptr<HostApp> host;
};

TEST_F(HostAppTest, EveryStatisticLineIsOnDiskAtOnceAndAppendsAcrossRuns) {
    Start();
    JavaClass statistics("com.ozo.companysdk.statistic.OZOStatisticsManager");
    statistics.CallStatic("upload19Statistics", true, "200");
    ASSERT_EQ(FileLines().size(), 1u);  // read while the host still runs
    EXPECT_EQ(FileLines()[0], nlohmann::json::parse(R"({"class": "com.ozo.companysdk.statistic.OZOStatisticsManager",
        "method": "upload19Statistics", "args": [true, "200"], "time_ms": 1000})"));

    host.reset();
    Start();
    StepSeconds(2);
    JavaClass("com.ozo.companysdk.statistic.OZOStatisticsManager").CallStatic("upload19Statistics", false, "200");
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"([false, "200"])"));
    EXPECT_EQ(lines[1]["time_ms"], 3000);
    EXPECT_EQ(host->journal().records().size(), 1u);  // memory holds this run only
}

TEST_F(HostAppTest, TheBuyChannelWithoutKeysAnswersAnUnknownOrdinaryPlayer) {
    hostapp::HostConfig config;
    config.buy.userType = 3;
    config.buy.channel = "paid";
    Start(config);
    JavaClass buy("com.ozo.companysdk.buysdk.OZOBuySDKManager");
    EXPECT_EQ(buy.CallStaticInt("getUserType"), -1);  // before init
    buy.CallStatic("init", 2152, "457", "", "", false);
    EXPECT_FALSE(host->buyChannel().configured());
    EXPECT_EQ(buy.CallStaticInt("getUserType"), -1);
    EXPECT_EQ(buy.CallStaticString("getChannel"), "");
    buy.CallStatic("init", 2152, "457", "PRODUCTKEY", "ACCESSKEY", false);
    EXPECT_EQ(buy.CallStaticInt("getUserType"), 3);
    EXPECT_EQ(buy.CallStaticString("getChannel"), "paid");
    // The keys reach the file only as "<set>". This is still the last line, so the getters called
    // after init wrote none.
    EXPECT_EQ(FileLines().back()["args"], nlohmann::json::parse(R"([2152, "457", "<set>", "<set>", false])"));
}

TEST_F(HostAppTest, AnABFetchIsAnsweredAfterItsDelayAndValuesAreReadableOnlyThen) {
    hostapp::HostConfig config;
    config.abtest.delaySeconds = 0.5;
    config.abtest.values = {{"difficulty_number", "001b"}};
    Start(config);
    JavaClass abtest("com.ozo.companysdk.abtest.OZOABTestManager");
    abtest.CallStatic("fectch", "Listener", "OnFetchFinish", std::vector<int32_t>{724});  // before init
    abtest.CallStatic("init", 457, 536);
    abtest.CallStatic("fectch", "Listener", "OnFetchFinish", std::vector<int32_t>{724}, 8, "organic");
    EXPECT_FALSE(abtest.CallStaticBool("containsKey", "difficulty_number"));
    // With a delay of 0.5, nothing may arrive by 0.45; the next step goes to about 0.55 and brings
    // both answers, 0 for the fetch before init and 1 for the one after it.
    StepSeconds(0.45);
    EXPECT_TRUE(listener.answers.empty());
    StepSeconds(0.1);
    ASSERT_EQ(listener.answers.size(), 2u);
    EXPECT_EQ(listener.answers[0].substr(0, 2), "0@");
    EXPECT_EQ(listener.answers[1].substr(0, 2), "1@");
    EXPECT_TRUE(abtest.CallStaticBool("canReadCfgValue"));
    EXPECT_EQ(abtest.CallStaticString("getStringCfgValue", "difficulty_number"), "001b");
    EXPECT_EQ(host->abTest().fetches()[1].userType, 8);
}

TEST_F(HostAppTest, RecommendEntriesBeforeAReadAreOneMark) {
    hostapp::HostConfig config;
    config.recommend.enterAtSeconds = {0, 1, 2, 5};
    Start(config);
    JavaClass dialog("com.ozo.company.recommenddialog.RecommenDialog");
    EXPECT_TRUE(dialog.CallStaticBool("GetEnterGameByRecommenDialogFlagAndConsumeIt"));  // the entry at 0
    EXPECT_FALSE(dialog.CallStaticBool("GetEnterGameByRecommenDialogFlagAndConsumeIt"));
    StepSeconds(3);
    // By now the entries at 1 and 2 have both happened, yet one read consumes them together. The
    // entry at 5 is still ahead, so the count below is 3.
    EXPECT_TRUE(dialog.CallStaticBool("GetEnterGameByRecommenDialogFlagAndConsumeIt"));
    EXPECT_FALSE(dialog.CallStaticBool("GetEnterGameByRecommenDialogFlagAndConsumeIt"));
    EXPECT_EQ(host->recommendDialog().entriesMade(), 3);
}

TEST_F(HostAppTest, GoneHostLeavesTheClassesUnknown) {
    Start();
    host.reset();
    EXPECT_FALSE(JavaClass("com.ozo.companysdk.statistic.OZOStatisticsManager").valid());
    EXPECT_TRUE(JavaClass::CurrentActivity().isNull());
}

}  // namespace
