/*
 * Checks searches in sorted sequences and a text listing of a sequence, using static calls on the
 * data passed in, so the tests share no state. The bounds are tried on a whole sequence, on a
 * half-open index range and under a caller's ordering. Results count from the start of the
 * sequence, even when just a range is searched.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ArrayUtil.h"

namespace {

using foundation::ArrayUtil;

TEST(ArrayUtilTest, BoundsOnTheWholeSequence) {
    const std::vector<int> sorted = {1, 3, 3, 3, 7, 9};
    struct Case {
        int value;
        int lower;
        int upper;
    };
    // For 3 the lower bound 1 is the first element not less than it and the upper bound 4 the
    // first greater one, so 4 - 1 = 3 occurrences. The absent 5 gets the same index twice, its
    // insertion point.
    const std::vector<Case> cases = {
        {0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, 4}, {5, 4, 4}, {9, 5, 6}, {10, 6, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrayUtil::LowerBound(sorted, c.value), c.lower) << c.value;
        EXPECT_EQ(ArrayUtil::UpperBound(sorted, c.value), c.upper) << c.value;
    }
    const std::vector<int> none;
    EXPECT_EQ(ArrayUtil::LowerBound(none, 4), 0);
}

TEST(ArrayUtilTest, BoundsOnARangeGiveEndWhenNothingQualifies) {
    const std::array<int, 8> sorted = {0, 2, 4, 6, 8, 10, 12, 14};
    // Indices 2 to 4 hold 4, 6 and 8; the first element not below 5 is 6, at index 3.
    EXPECT_EQ(ArrayUtil::LowerBound(sorted, 2, 5, 5), 3);
    EXPECT_EQ(ArrayUtil::LowerBound(sorted, 2, 5, 1), 2);   // before the range: its start
    EXPECT_EQ(ArrayUtil::LowerBound(sorted, 2, 5, 13), 5);  // past the range: its end
    EXPECT_EQ(ArrayUtil::UpperBound(sorted, 2, 5, 8), 5);
    EXPECT_EQ(ArrayUtil::UpperBound(sorted, 3, 3, 0), 3);  // empty range
}

TEST(ArrayUtilTest, ComparerOrdersTheSearch) {
    const std::vector<int> descending = {9, 7, 7, 4, 1};
    // Under std::greater<> larger values come first, so 1 is the first 7 and 3 the position just
    // after the run of 7s.
    EXPECT_EQ(ArrayUtil::LowerBound(descending, 7, std::greater<>()), 1);
    EXPECT_EQ(ArrayUtil::UpperBound(descending, 7, std::greater<>()), 3);
}

TEST(ArrayUtilTest, RangesOutsideTheSequenceAreErrors) {
    const std::vector<int> sorted = {1, 2, 3};
    // The three calls break one rule each: a negative start, an end beyond the size of 3, and a
    // start after the end.
    EXPECT_THROW(ArrayUtil::LowerBound(sorted, -1, 2, 1), std::out_of_range);
    EXPECT_THROW(ArrayUtil::LowerBound(sorted, 0, 4, 1), std::out_of_range);
    EXPECT_THROW(ArrayUtil::UpperBound(sorted, 2, 1, 1), std::out_of_range);
}

TEST(ArrayUtilTest, ToStringListsIndexAndElement) {
    EXPECT_EQ(ArrayUtil::ToString(std::vector<std::string>{"a", "b"}), "i=0 a\ni=1 b\n");
    EXPECT_EQ(ArrayUtil::ToString(std::array<double, 2>{0.39, 2}), "i=0 0.39\ni=1 2\n");
    EXPECT_EQ(ArrayUtil::ToString(std::vector<int>{}), "");
}

}  // namespace
