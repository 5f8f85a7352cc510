/*
 * Checks how a reward row works out the grants it has left from its daily and life limits, the
 * counts so far and the list of active rows. The counts are passed in as lists, where row id n is
 * read at index n - 1.
 */
#include "economy/RewardRow.h"

#include <gtest/gtest.h>

#include "economy/CLDRewardPool.h"
#include "economy/CRewardPool.h"

namespace {
struct Counters {
    int32_t today;
    int32_t life;
    bool active;
    int32_t canUseAmount;
    bool canUse;
};
}  // namespace

// Row 3: two grants a day, five in life.
TEST(RewardRowTest, AvailabilityFollowsTheCountersAndTheActiveList) {
    const CRewardPool row(3, 1, 2, 5, RewardRow::kRewardTypeCash, 0.3f, 1);
    // For an active row the amount is the smaller of 2 - today and 5 - life: counts 0 and 4 give
    // min(2, 1) = 1, counts 3 and 5 give min(-1, 0) = -1.
    const Counters cases[] = {
        {0, 0, true, 2, true},   {1, 0, true, 1, true},   {0, 4, true, 1, true},
        {2, 0, true, 0, false},  {0, 0, false, 0, true},   // inactive: none left, but not over its limits
        {4, 7, true, -2, false}, {3, 5, true, -1, false},  // past the limits: negative
    };
    for (const Counters& c : cases) {
        SCOPED_TRACE(testing::Message() << "today " << c.today << " life " << c.life << " active " << c.active);
        const std::vector<int32_t> today{0, 0, c.today};
        const std::vector<int32_t> life{0, 0, c.life};
        const std::vector<int32_t> active = c.active ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{1, 2};
        EXPECT_EQ(row.GetCanUseAmount(today, life, active), c.canUseAmount);
        EXPECT_EQ(row.IsCanUse(today, life), c.canUse);
    }
}

TEST(RewardRowTest, RowWithoutCounterIsNeverAvailable) {
    const CLDRewardPool row(102, 34, 10, 10, RewardRow::kRewardTypeCoin, 1000, 1);
    // Row 102 would need index 101, but these lists end at index 100, so the row is unavailable
    // even though it is active and nothing was granted.
    const std::vector<int32_t> counts(101, 0);
    EXPECT_EQ(row.GetCanUseAmount(counts, counts, {102}), 0);
    EXPECT_FALSE(row.IsCanUse(counts, counts));
}

TEST(RewardRowTest, CashRowIsMoney) {
    EXPECT_TRUE(CRewardPool(1, 3, 1, 1, RewardRow::kRewardTypeCash, 2.0f, 1).IsMoney());
    EXPECT_FALSE(CLDRewardPool(62, 31, 1, 3, RewardRow::kRewardTypeCoin, 25000, 2).IsMoney());
}
