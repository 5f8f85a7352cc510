#pragma once
// Unix time stamps in whole seconds, rounded to the nearest second with ties to even
// (so 2.5 s gives 2 and 3.5 s gives 4), as the services compare them.
#include <chrono>
#include <cstdint>

namespace foundation {

class TimeUtil {
public:
    // Ticks (100 ns) from 0001-01-01 to 1970-01-01, for date-times kept as tick counts.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    static constexpr int64_t TicksPerSecond = 10000000;

    static int64_t GetNowTimeStamp();
    static int64_t GetTimeStamp(std::chrono::system_clock::time_point time);
    // A date-time given as its tick count; its clock value is taken as UTC.
    static int64_t GetTimeStampFromTicks(int64_t ticks);
    // The epoch plus that many seconds, as UTC.
    static std::chrono::sys_seconds TimeStamp2DateTime(int64_t seconds);
};

}  // namespace foundation
