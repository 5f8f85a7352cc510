/*
 * Converts between a tick count and calendar parts, Unix seconds and ISO text. A date becomes
 * whole days since year one and the time of day is the remainder within a day, so the getters work
 * by division and remainder on one number. No time zone shift is applied anywhere; the kind is
 * only a label carried along.
 */
#include "platform/engine/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
using namespace std::chrono;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr sys_days kYearOne = sys_days(year(1) / January / 1);

// Gives 0 for 0001-01-01 and 719162 for 1970-01-01, which times kTicksPerDay equals
// kUnixEpochTicks.
int64_t DaysFromYearOne(int y, int m, int d) {
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    return (sys_days(date) - kYearOne).count();
}
}  // namespace

DateTime DateTime::FromParts(int y, int m, int d, int hour, int minute, int second, DateTimeKind kind) {
    // Year and month are clamped before the day, because the last day depends on both: 2023-02-31
    // becomes 2023-02-28.
    y = std::clamp(y, 1, 9999);
    m = std::clamp(m, 1, 12);
    const unsigned lastDay =
        static_cast<unsigned>(year_month_day_last(year(y), month_day_last(month(static_cast<unsigned>(m)))).day());
    d = std::clamp(d, 1, static_cast<int>(lastDay));
    const int64_t seconds = static_cast<int64_t>(std::clamp(hour, 0, 23)) * 3600 + std::clamp(minute, 0, 59) * 60 +
                            std::clamp(second, 0, 59);
    return DateTime(DaysFromYearOne(y, m, d) * kTicksPerDay + seconds * kTicksPerSecond, kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    const int64_t limit = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    // Clamping before the multiplication keeps the product from overflowing int64_t.
    seconds = std::clamp<int64_t>(seconds, -kUnixEpochTicks / kTicksPerSecond, limit);
    return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, kind);
}

DateTime::Civil DateTime::ToCivil() const {
    const year_month_day date{kYearOne + days(ticks_ / kTicksPerDay)};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }

// Counts from 1 January of the same year, so that day gives 1 and 31 December of a leap year gives
// 366.
int DateTime::DayOfYear() const {
    const Civil civil = ToCivil();
    return static_cast<int>(ticks_ / kTicksPerDay - DaysFromYearOne(civil.year, 1, 1)) + 1;
}

// Adding 1 makes day 0 a Monday when Sunday is 0. For 1970-01-01, (719162 + 1) % 7 is 4, a
// Thursday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

// Each getter first cuts off the larger unit by remainder, then divides by its own unit.
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }

double DateTime::UnixSeconds() const { return static_cast<double>(ticks_ - kUnixEpochTicks) / kTicksPerSecond; }

// Negative seconds move back in time, stopping at tick 0, and the kind is kept.
DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = static_cast<double>(ticks_) + std::round(seconds * kTicksPerSecond);
    return DateTime(static_cast<int64_t>(std::clamp(ticks, 0.0, static_cast<double>(kMaxTicks))), kind_);
}

std::string DateTime::ToIsoString() const {
    const Civil civil = ToCivil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month, civil.day, Hour(),
                  Minute(), Second());
    return text;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out, DateTimeKind kind) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The final %c catches text after the seconds: "2024-01-02T03:04:05Z" fills seven fields and
    // is refused, while five fields mean the seconds were left out and stay 0.
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (read != 5 && read != 6) return false;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return false;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Refuses days such as 30 February, which FromParts would otherwise clamp to the month's end.
    // On every refusal out is left untouched.
    if (!date.ok()) return false;
    out = FromParts(y, mo, d, h, mi, s, kind);
    return true;
}

}  // namespace engine
