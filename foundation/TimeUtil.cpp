#include "foundation/TimeUtil.h"

namespace foundation {

namespace {

// units / perSecond rounded to the nearest integer, ties to even, exactly.
int64_t RoundToSeconds(int64_t units, int64_t perSecond) {
    int64_t seconds = units / perSecond;
    int64_t rest = units % perSecond;
    if (rest < 0) {  // make the rest non-negative so seconds is the floor
        rest += perSecond;
        --seconds;
    }
    const int64_t twice = 2 * rest;
    if (twice > perSecond || (twice == perSecond && seconds % 2 != 0)) ++seconds;
    return seconds;
}

}  // namespace

int64_t TimeUtil::GetNowTimeStamp() { return GetTimeStamp(std::chrono::system_clock::now()); }

int64_t TimeUtil::GetTimeStamp(std::chrono::system_clock::time_point time) {
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    return RoundToSeconds(nanoseconds.count(), std::nano::den);
}

int64_t TimeUtil::GetTimeStampFromTicks(int64_t ticks) {
    return RoundToSeconds(ticks - UnixEpochTicks, TicksPerSecond);
}

std::chrono::sys_seconds TimeUtil::TimeStamp2DateTime(int64_t seconds) {
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

}  // namespace foundation
