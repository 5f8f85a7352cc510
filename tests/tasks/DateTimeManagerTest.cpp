// The network clock against two loopback time services. The manager is one per process
// (as in the app), so each test sets the services up before it starts the clock.
#include <chrono>
#include <thread>

#include "economy/PropCtrl.h"
#include "platform/clock/TamperResistantClock.h"
#include "platform/engine/DeviceClock.h"
#include "support/NetFixture.h"
#include "tasks/DateTimeManager.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DeviceClock;
using tasks::DateTimeManager;

namespace {

constexpr int64_t kServiceTime = 1'767'225'600;  // 2026-01-01 00:00:00 UTC
const char* const kServiceClockText = "2026-01-01T00:00Z";
constexpr int64_t kLaterClockTime = 1'767'571'200;  // 2026-01-05 00:00 UTC
const char* const kLaterClockText = "2026-01-05T00:00Z";

// What one service does: answer `body` after `delayMs`, or refuse connections.
struct Service {
    std::string body;
    int delayMs = 0;
    bool down = false;
};

std::string WorldTime(int64_t unixTime) { return "{\"unixtime\":" + std::to_string(unixTime) + "}"; }
std::string WorldClock(const std::string& when) { return "{\"currentDateTime\":\"" + when + "\"}"; }

class DateTimeManagerTest : public nettest::NetTest {
protected:
    DateTimeManagerTest() {
        // Real time stands still unless a test moves it; the device clock (pinned, so UTC
        // equals local) is set two months ahead of the services' time.
        engine.SetRealTimeSource([this] { return realTime; });
        DeviceClock::Set(DateTime::FromUnixSeconds(deviceTime, DateTimeKind::Local));
        EventDispatcher<engine::DateTime>::Add(
            DateTimeManager::EVENT_TIME_FETCHED,
            EventDispatcher<engine::DateTime>::Func(this, [this](const DateTime& utc) { announced.push_back(utc); }));
    }
    ~DateTimeManagerTest() override {
        engine::TamperResistantClock::SetTrustedUtcSource(nullptr);
        DeviceClock::UseSystemClock();
    }

    // Points the manager at the two services and starts it.
    DateTimeManager& Start(Service worldTime, Service worldClock) {
        server.server.Get("/time", [this, worldTime](const httplib::Request&, httplib::Response& response) {
            Answer(worldTime, response);
        });
        server.server.Get("/clock", [this, worldClock](const httplib::Request&, httplib::Response& response) {
            Answer(worldClock, response);
        });
        DateTimeManager::WORLD_TIME_API = worldTime.down ? refusing.Url("/time") : server.Url("/time");
        DateTimeManager::WORLD_CLOCK_API = worldClock.down ? refusing.Url("/clock") : server.Url("/clock");
        DateTimeManager::SERVER_ENABLE = true;
        DateTimeManager& manager = DateTimeManager::Start();
        EXPECT_TRUE(StepUntil([&] { return manager.IsTimeFetched(); }));
        return manager;
    }

    // Lets every service answer and a few frames pass after that.
    void SettleServices(int expectedAnswers) {
        EXPECT_TRUE(StepUntil([&] { return answered == expectedAnswers; }));
        StepFrames(5);
    }

    std::string StoredLastTime() { return engine.store().GetString(DateTimeManager::KEY_LAST_UTC_TIME, ""); }

    double realTime = 100.0;
    int64_t deviceTime = 1'772'323'200;  // 2026-03-01 00:00:00
    std::vector<DateTime> announced;
    nettest::LoopbackServer server;
    nettest::RefusingPort refusing;
    std::atomic<int> answered{0};

private:
    void Answer(const Service& service, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(service.delayMs));
        response.set_content(service.body, "application/json");
        ++answered;
    }
};

TEST_F(DateTimeManagerTest, TheFirstValidAnswerWinsAndTheSlowerOneIsIgnored) {
    DateTimeManager& manager = Start({WorldTime(kServiceTime)}, {WorldClock(kLaterClockText), 150});
    SettleServices(2);

    EXPECT_TRUE(manager.IsTimeFromServer());
    EXPECT_EQ(manager.GetUtcSeconds(), kServiceTime);
    ASSERT_EQ(announced.size(), 1u) << "the slower answer announces nothing";
    EXPECT_EQ(announced[0], DateTime::FromUnixSeconds(kServiceTime, DateTimeKind::Utc));
    EXPECT_EQ(StoredLastTime(), std::to_string(kServiceTime));

    // The clock then runs on real time, whatever the device clock does.
    realTime += 90.5;
    DeviceClock::Set(DateTime::FromUnixSeconds(deviceTime - 86'400 * 30, DateTimeKind::Local));
    EXPECT_EQ(manager.GetUtcSeconds(), kServiceTime + 90);
    EXPECT_EQ(manager.GetUniversalTime(), DateTime::FromUnixSeconds(kServiceTime, DateTimeKind::Utc).AddSeconds(90.5));
}

TEST_F(DateTimeManagerTest, TheOtherServiceServesWhenOneAnswersGarbage) {
    DateTimeManager& manager = Start({"<html>502 Bad Gateway</html>"}, {WorldClock(kServiceClockText), 100});
    SettleServices(2);
    EXPECT_TRUE(manager.IsTimeFromServer());
    EXPECT_EQ(manager.GetUtcSeconds(), kServiceTime);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(DateTimeManagerTest, AnAbsurdTimeCountsAsAFailedServiceAndIsNeverStored) {
    // Year 5138: stored, it would hold every later run's clock in the far future.
    DateTimeManager& manager = Start({WorldTime(99'999'999'999)}, {WorldClock(kServiceClockText), 100});
    SettleServices(2);
    EXPECT_EQ(manager.GetUtcSeconds(), kServiceTime);
    EXPECT_EQ(StoredLastTime(), std::to_string(kServiceTime));
}

TEST_F(DateTimeManagerTest, BothServicesDownFallBackToTheDeviceClock) {
    DateTimeManager& manager = Start({"", 0, true}, {"", 0, true});
    EXPECT_FALSE(manager.IsTimeFromServer());
    EXPECT_EQ(manager.GetUtcSeconds(), deviceTime);
    EXPECT_EQ(announced.size(), 1u);
    // Without network time the progress stores keep the device clock (and its own guard).
    DeviceClock::Set(DateTime::FromUnixSeconds(deviceTime + 86'400, DateTimeKind::Local));
    EXPECT_EQ(PropCtrl::Now(), DateTime::FromUnixSeconds(deviceTime + 86'400, DateTimeKind::Local));
}

TEST_F(DateTimeManagerTest, NetworkTimeKeepsTheProgressClockWhenTheDeviceClockJumps) {
    Start({WorldTime(kServiceTime)}, {WorldClock(kServiceClockText)});
    const DateTime networkNow =
        DateTime::FromUnixSeconds(kServiceTime + engine::DeviceClock::UtcOffsetSeconds(), DateTimeKind::Local);
    EXPECT_EQ(PropCtrl::Now(), networkNow);
    // Three days forward on the device gain nothing: no new game day falls due.
    DeviceClock::Set(DateTime::FromUnixSeconds(deviceTime + 3 * 86'400, DateTimeKind::Local));
    realTime += 60;
    EXPECT_EQ(PropCtrl::Now(), networkNow.AddSeconds(60));
}

TEST_F(DateTimeManagerTest, OffByDefaultTheDeviceClockIsUsedAtOnceAndGuarded) {
    EXPECT_FALSE(DateTimeManager::SERVER_ENABLE) << "this build asks no time service unless told to";
    // An earlier run handed out a later time than the device now reads.
    engine.store().SetString(DateTimeManager::KEY_LAST_UTC_TIME, std::to_string(deviceTime + 500));
    DateTimeManager& manager = DateTimeManager::Start();
    ASSERT_TRUE(manager.IsTimeFetched()) << "known inside Start";
    EXPECT_FALSE(manager.IsTimeFromServer());
    EXPECT_EQ(manager.GetUtcSeconds(), deviceTime + 500);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(answered, 0);

    // Values below what was handed out are raised; a nonsense stored value is not trusted.
    EXPECT_EQ(manager.LimitUtcTime(deviceTime), deviceTime + 500);
    engine.store().SetString(DateTimeManager::KEY_LAST_UTC_TIME, "99999999999999999");
    realTime += 1000;
    EXPECT_EQ(manager.GetLocalUtcTime(), deviceTime + 1500);
    EXPECT_EQ(StoredLastTime(), std::to_string(deviceTime + 1500));
}

TEST(DateTimeManagerParseTest, ServiceAnswersAndDateHelpers) {
    const std::pair<std::string, int64_t> worldTime[] = {
        {WorldTime(kServiceTime), kServiceTime},
        {"{\"unixtime\":\"1767225600\"}", kServiceTime},
        {"{\"unixtime\":1.5}", 0},
        {"{\"unixtime\":99999999999999999999999}", 0},
        {"{\"other\":1}", 0},
        {"[1767225600]", 0},
        {"not json", 0},
        {"", 0},
    };
    for (const auto& [text, expected] : worldTime)
        EXPECT_EQ(DateTimeManager::ParseWorldTimeAnswer(text), expected) << text;

    const std::pair<std::string, int64_t> worldClock[] = {
        {WorldClock("1970-01-02T00:00Z"), 86'400},
        {WorldClock(kLaterClockText), kLaterClockTime},
        {WorldClock("2026-01-05T00:00:00Z"), 0},
        {WorldClock("2026-01-05 00:00Z"), 0},
        {WorldClock("2026-02-30T00:00Z"), 0},
        {WorldClock("2026-01-05T24:00Z"), 0},
        {"{\"currentDateTime\":5}", 0},
        {"{}", 0},
    };
    for (const auto& [text, expected] : worldClock)
        EXPECT_EQ(DateTimeManager::ParseWorldClockAnswer(text), expected) << text;

    EXPECT_TRUE(DateTimeManager::IsExpired(DateTime(), DateTime(), 100));
    const DateTime base = DateTime::FromUnixSeconds(kServiceTime, DateTimeKind::Utc);
    EXPECT_FALSE(DateTimeManager::IsExpired(base, base.AddDays(1.5), 1.5));
    EXPECT_TRUE(DateTimeManager::IsExpired(base, base.AddDays(1.5).AddSeconds(1), 1.5));
    EXPECT_EQ(DateTimeManager::FromTickString(std::to_string(base.Ticks()), true), base);
    EXPECT_EQ(DateTimeManager::FromTickString("12ab", true).Ticks(), 0);
    EXPECT_EQ(DateTimeManager::FromTickString("7", false).Kind(), DateTimeKind::Local);
}

}  // namespace
