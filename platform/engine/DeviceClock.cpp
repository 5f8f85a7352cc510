/*
 * Tells the time from the system clock, or from a start time plus elapsed game seconds. UtcNow
 * does the work in both modes, and Now adds the UTC offset to its result. A started clock holds
 * local time, so UtcNow subtracts the offset that Now then adds back.
 */
#include "platform/engine/DeviceClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
struct ClockState {
    std::mutex mutex;
    bool system = true;
    DateTime localStart;
    std::function<double()> gameSeconds;  // empty: pinned at localStart
    int64_t offsetSeconds = 0;
};
ClockState& State() {
    static ClockState state;
    return state;
}

int64_t SystemOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included, such as 7200 for two hours ahead.
    return local.tm_gmtoff;
}
}  // namespace

DateTime DeviceClock::UtcNow() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.system) {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
        return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
    }
    // Called with the mutex held, so the function must not call back into DeviceClock.
    const double elapsed = state.gameSeconds ? state.gameSeconds() : 0.0;
    const DateTime local = state.localStart.AddSeconds(elapsed);
    return DateTime(local.AddSeconds(static_cast<double>(-state.offsetSeconds)).Ticks(), DateTimeKind::Utc);
}

DateTime DeviceClock::Now() {
    // UtcNow and UtcOffsetSeconds lock one after the other; holding the mutex here would deadlock,
    // as it isn't recursive.
    const DateTime utc = UtcNow();
    return DateTime(utc.AddSeconds(static_cast<double>(UtcOffsetSeconds())).Ticks(), DateTimeKind::Local);
}

int64_t DeviceClock::UtcOffsetSeconds() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.system ? SystemOffsetSeconds() : state.offsetSeconds;
}

void DeviceClock::StartAt(DateTime localStart, std::function<double()> gameSeconds) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.system = false;
    state.localStart = localStart;
    state.gameSeconds = std::move(gameSeconds);
    // Recorded once, so a daylight-saving change during the run doesn't shift a started clock.
    state.offsetSeconds = SystemOffsetSeconds();
}

void DeviceClock::Set(DateTime local) { StartAt(local, nullptr); }

void DeviceClock::UseSystemClock() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.system = true;
    state.gameSeconds = nullptr;
}

}  // namespace engine
