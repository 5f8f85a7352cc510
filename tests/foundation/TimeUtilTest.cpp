/*
 * Checks the conversion of clock times and tick counts to whole Unix seconds, and of seconds back
 * to calendar dates. One table drives both rounding routes, so they must agree on ties and on
 * times before 1970.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "foundation/TimeUtil.h"

namespace {

using namespace std::chrono;
using foundation::TimeUtil;

TEST(TimeUtilTest, TimeStampsRoundToTheNearestSecondWithTiesToEven) {
    struct Case {
        milliseconds sinceEpoch;
        int64_t stamp;
    };
    // A tie goes to the even neighbour: 2500ms lies between 2 and 3 and gives 2, while 3500ms
    // gives 4.
    const std::vector<Case> cases = {
        {0ms, 0},
        {499ms, 0},
        {500ms, 0},
        {501ms, 1},
        {1500ms, 2},
        {2500ms, 2},
        {3500ms, 4},
        {2499ms, 2},
        {-500ms, 0},
        {-1500ms, -2},
        {-2500ms, -2},
        {-2501ms, -3},
        {1700000000500ms, 1700000000},
        {1700000001500ms, 1700000002},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::GetTimeStamp(system_clock::time_point(c.sinceEpoch)), c.stamp) << c.sinceEpoch.count();
        // 10000 ticks make a millisecond, so a tick is 100 ns and 2500ms becomes 25000000 ticks
        // past the epoch.
        const int64_t ticks = TimeUtil::UnixEpochTicks + c.sinceEpoch.count() * 10000;
        EXPECT_EQ(TimeUtil::GetTimeStampFromTicks(ticks), c.stamp) << c.sinceEpoch.count();
    }
    // One tick either side of a tie.
    EXPECT_EQ(TimeUtil::GetTimeStampFromTicks(TimeUtil::UnixEpochTicks + 25000001), 3);
    EXPECT_EQ(TimeUtil::GetTimeStampFromTicks(TimeUtil::UnixEpochTicks + 24999999), 2);
}

TEST(TimeUtilTest, NowAndBack) {
    const auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const int64_t now = TimeUtil::GetNowTimeStamp();
    const auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    // The bounds are truncated but the stamp is rounded, so in the second half of a second it may
    // be one more than the later bound.
    EXPECT_LE(now, after + 1);

    const sys_seconds date = TimeUtil::TimeStamp2DateTime(1700000000);
    EXPECT_EQ(year_month_day(floor<days>(date)), 2023y / November / 14);
    EXPECT_EQ(hh_mm_ss(date - floor<days>(date)).hours(), 22h);
    EXPECT_EQ(TimeUtil::TimeStamp2DateTime(-86400), sys_days(1969y / December / 31));
}

}  // namespace
