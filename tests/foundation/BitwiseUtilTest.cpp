/*
 * Checks power-of-two arithmetic on int, including zero, negative values and the limits of the
 * type, and then the reading and changing of bit flags held in an int. The flag setter changes its
 * first argument in place and returns whether the value became different.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "foundation/BitwiseUtil.h"

namespace {

using foundation::BitwiseUtil;

TEST(BitwiseUtilTest, PowersOfTwo) {
    struct Case {
        int x;
        bool isPower;
        int shift;
        int64_t upper;
    };
    // The shift is the number of trailing zero bits even when the number is no power of two: 12 is
    // 0b1100 and gives 2. Zero and INT_MIN give 0. The upper power is never below 1.
    const std::vector<Case> cases = {
        {INT_MIN, false, 0, 1},
        {-8, false, 3, 1},
        {0, false, 0, 1},
        {1, true, 0, 1},
        {2, true, 1, 2},
        {3, false, 0, 4},
        {12, false, 2, 16},
        {17, false, 0, 32},
        {256, true, 8, 256},
        {1 << 30, true, 30, 1 << 30},
        // Above 2^30 the next power is 2^31, beyond int: the result still holds it.
        {(1 << 30) + 1, false, 0, int64_t{1} << 31},
        {INT_MAX, false, 0, int64_t{1} << 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BitwiseUtil::IsPowerOf2(c.x), c.isPower) << c.x;
        EXPECT_EQ(BitwiseUtil::GetShift(c.x), c.shift) << c.x;
        EXPECT_EQ(BitwiseUtil::UpperPowerOf2(c.x), c.upper) << c.x;
    }
}

TEST(BitwiseUtilTest, FlagsReportWhetherTheyChanged) {
    int flags = 0b0101;
    EXPECT_TRUE(BitwiseUtil::GetFlag(flags, 0b0100));
    EXPECT_FALSE(BitwiseUtil::GetFlag(flags, 0b0010));
    EXPECT_TRUE(BitwiseUtil::SetFlag(flags, 0b0010, true));
    EXPECT_EQ(flags, 0b0111);
    EXPECT_FALSE(BitwiseUtil::SetFlag(flags, 0b0010, true));
    // Clearing 0b0011 from 0b0111 leaves 0b0100.
    EXPECT_TRUE(BitwiseUtil::SetFlag(flags, 0b0011, false));
    EXPECT_EQ(flags, 0b0100);
    EXPECT_FALSE(BitwiseUtil::SetFlag(flags, 0b0001, false));
}

}  // namespace
