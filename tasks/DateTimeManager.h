#pragma once
// A UTC clock the player cannot easily wind back. When started it asks two time services
// at once and takes the first valid answer, falling back to the device's UTC clock only
// when both fail; from then on the time advances with the process's real-time counter.
// Every value handed out passes a monotonic guard kept in the store under
// "last_utc_time", and the known time is announced as "time_fetched". While the time is
// known from a time service it is the tamper-resistant clock's trusted source. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/EventDispatcher.h"
#include "platform/engine/DateTime.h"

namespace tasks {

class DateTimeManager {
public:
    // Settings: the two service addresses, and whether to ask them at all (off: the
    // device clock is used at once). Set before Start().
    static constexpr const char* kDefaultWorldTimeApi = "https://worldtimeapi.org/api/timezone/Etc/UTC";
    static constexpr const char* kDefaultWorldClockApi = "http://worldclockapi.com/api/json/utc/now";
    static inline std::string WORLD_TIME_API = kDefaultWorldTimeApi;
    static inline std::string WORLD_CLOCK_API = kDefaultWorldClockApi;
    static inline bool SERVER_ENABLE = false;
    static inline bool sDbg = false;

    static constexpr engine::DateTime UTC_START{engine::DateTime::kUnixEpochTicks, engine::DateTimeKind::Utc};
    static constexpr engine::DateTime ZERO_TIME{};
    static constexpr const char* EVENT_TIME_FETCHED = "time_fetched";
    static constexpr const char* KEY_LAST_UTC_TIME = "last_utc_time";
    static constexpr int SERVER_TIMEOUT = 5;
    // Times outside these bounds are nonsense: a service answering one counts as failed,
    // and the guard neither stores nor trusts one.
    static constexpr int64_t kEarliestValidUnixTime = 946'684'800;  // 2000-01-01
    static constexpr int64_t kLatestValidUnixTime = 4'102'444'800;  // 2100-01-01

    using TimeFetchedFunc = EventDispatcher<engine::DateTime>::Func;

    // Makes the clock and asks the services (once; a second call returns the running one).
    static DateTimeManager& Start();
    // The running clock, or null before Start and after Stop.
    static DateTimeManager* Current() { return sInstance; }
    // Drops the clock; the tamper-resistant clock stops trusting it.
    static void Stop();
    // Stops the clock and restores the default services and flags.
    static void ResetStatics();

    bool IsTimeFetched() const { return mUnixTime > 0; }
    // Whether the known time came from a time service rather than the device clock.
    bool IsTimeFromServer() const { return IsTimeFetched() && mFromServer; }
    // UTC seconds now; 0 before the time is known.
    int64_t GetUtcSeconds() const;
    // UTC now, with fractions; ZERO_TIME before the time is known.
    engine::DateTime GetUniversalTime() const;
    // The device's UTC seconds, passed through the guard.
    int64_t GetLocalUtcTime();
    // The guard: never below the time already handed out in this run or any earlier one.
    int64_t LimitUtcTime(int64_t unixTime);
    // A handler of "time_fetched", removed when the owner `go` is destroyed.
    void AddOnTimeFetchedListener(const void* go, TimeFetchedFunc callback);

    static engine::DateTime FromTickString(const std::string& s, bool utc);
    static bool IsExpired(engine::DateTime baseTime, engine::DateTime curTime, double days);
    static bool IsValidUnixTime(int64_t unixTime);

    // The services' answers: the JSON field "unixtime" (an integer), and the JSON field
    // "currentDateTime" written exactly "yyyy-MM-ddTHH:mmZ"; 0 when absent or unreadable.
    static int64_t ParseWorldTimeAnswer(std::string_view text);
    static int64_t ParseWorldClockAnswer(std::string_view text);

private:
    using Parser = int64_t (*)(std::string_view);

    DateTimeManager() = default;
    void Init();
    void RequestServer(const std::string& url, Parser parser, const char* logPrefix);
    void OnTimeFetched(int64_t unixTime);
    int64_t ReadLastUtcTime() const;
    static void OnDispatcherClear();
    static double RealTime();

    static inline DateTimeManager* sInstance = nullptr;

    int64_t mUnixTime = 0;
    engine::DateTime mUtcTime = ZERO_TIME;
    double mStartUpSeconds = 0;
    int mServerVisitCount = 0;
    bool mFromServer = false;
};

}  // namespace tasks
