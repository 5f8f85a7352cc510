#pragma once
// A calendar date and time counted in ticks of 100 ns since 0001-01-01 00:00, marked
// local or UTC, as the game stores it. Conversions use the proleptic Gregorian calendar.
#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Out-of-range parts are clamped into the calendar.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 = Sunday
    int Hour() const;
    int Minute() const;
    int Second() const;
    double UnixSeconds() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
    }
    // "yyyy-MM-ddTHH:mm:ss"
    std::string ToIsoString() const;
    // Reads "yyyy-MM-ddTHH:mm:ss" (seconds optional); false for anything else.
    static bool ParseIso(const std::string& text, DateTime& out, DateTimeKind kind = DateTimeKind::Local);

    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
