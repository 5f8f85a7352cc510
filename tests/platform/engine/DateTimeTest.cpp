/*
 * Checks the conversion between ticks and calendar parts, the strict parsing of ISO times, and the
 * device clock when it is driven by a caller's own seconds. The device clock is shared by the
 * whole process, so the test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include "platform/engine/DateTime.h"
#include "platform/engine/DeviceClock.h"

using engine::DateTime;
using engine::DateTimeKind;

TEST(DateTimeTest, TicksAndCalendarAgree) {
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks(), 0);
    struct Case {
        int year, month, day, dayOfYear, dayOfWeek;
    };
    // Week days count from Sunday as 0, so Tuesday 31 December 2024 gives 2. The leap years show
    // in the day numbers: 366 for that date, and 31 + 29 = 60 for 29 February 2000.
    for (const Case& c :
         {Case{2024, 12, 31, 366, 2}, Case{2026, 12, 23, 357, 3}, Case{2025, 1, 1, 1, 3}, Case{2000, 2, 29, 60, 2}}) {
        const DateTime date = DateTime::FromParts(c.year, c.month, c.day, 13, 45, 7);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year;
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek) << c.year;
        EXPECT_EQ(date.Hour(), 13);
        EXPECT_EQ(date.Minute(), 45);
        EXPECT_EQ(date.Second(), 7);
    }
    EXPECT_EQ(DateTime::FromUnixSeconds(86'400).ToIsoString(), "1970-01-02T00:00:00");
    EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(1'000'000).UnixSeconds(), 1'000'000.0);
}

TEST(DateTimeTest, ParsesOnlyWellFormedTimes) {
    DateTime parsed;
    ASSERT_TRUE(DateTime::ParseIso("2026-03-01T08:30:00", parsed));
    EXPECT_EQ(parsed.ToIsoString(), "2026-03-01T08:30:00");
    for (const char* bad : {"", "2026-02-30T00:00:00", "2026-13-01T00:00", "yesterday", "2026-01-01T25:00:00",
                            "2026-01-01T10:00:00junk"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad, parsed)) << bad;
    }
}

TEST(DateTimeTest, DeviceClockStartedAtATimeFollowsTheGameClock) {
    double gameSeconds = 0;
    engine::DeviceClock::StartAt(DateTime::FromParts(2026, 1, 1, 23, 59, 0, DateTimeKind::Local),
                                 [&] { return gameSeconds; });
    EXPECT_EQ(engine::DeviceClock::Now().ToIsoString(), "2026-01-01T23:59:00");
    // 61 seconds after 23:59:00 is one second past midnight, so the date must roll over too.
    gameSeconds = 61;
    EXPECT_EQ(engine::DeviceClock::Now().ToIsoString(), "2026-01-02T00:00:01");
    EXPECT_EQ(engine::DeviceClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(engine::DeviceClock::UtcNow().Kind(), DateTimeKind::Utc);
    // The clock's callback refers to the local gameSeconds, so it must be dropped before this test
    // returns.
    engine::DeviceClock::UseSystemClock();
    EXPECT_GT(engine::DeviceClock::UtcNow().Year(), 2000);
}
