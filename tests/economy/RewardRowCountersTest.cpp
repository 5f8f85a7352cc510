/*
 * Checks the per-row counters of granted rewards, one list for today and one for life, held in
 * memory and in the preference store together. Load fills both lists from keys made of a prefix
 * and the row number, Count and Release then change one row in both places, and ResetToday zeroes
 * only the daily side.
 */
#include "economy/RewardRowCounters.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefs.h"
#include "support/EngineFixture.h"

using engine::Prefs;

namespace {

class RewardRowCountersTest : public testsupport::EngineTest {
protected:
    RewardRowCountersTest() { engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "store.sqlite")); }

    // Rows 3 to 5 have counters; the lists also hold rows 1 and 2.
    RewardRowCounters counters{"t_", "l_", 3, 5};
};

TEST_F(RewardRowCountersTest, CountsAndReleasesGoThroughToTheStore) {
    Prefs::SetInt("t_4", 2);
    Prefs::SetInt("l_4", 7);
    Prefs::SetInt("t_1", 9);  // before the first row with counters: never read
    counters.Load();
    // Row r sits at index r - 1, so row 4 shows up at index 3. Row 1 stays 0 although its key
    // holds 9.
    EXPECT_EQ(counters.today, (std::vector<int>{0, 0, 0, 2, 0}));
    EXPECT_EQ(counters.life, (std::vector<int>{0, 0, 0, 7, 0}));

    EXPECT_TRUE(counters.Count(4));
    EXPECT_EQ(Prefs::GetInt("t_4"), 3);
    EXPECT_EQ(Prefs::GetInt("l_4"), 8);
    EXPECT_TRUE(counters.Release(5));
    EXPECT_EQ(counters.today[4], 0) << "a count at 0 stays 0";
    EXPECT_TRUE(Prefs::HasKey("l_5"));

    // Row 2 has a place in the lists but no counter, while 0, 6 and -1 lie outside them. All four
    // are refused, and no key is created for them.
    for (const int row : {0, 2, 6, -1}) {
        EXPECT_FALSE(counters.Count(row)) << row;
        EXPECT_FALSE(counters.Release(row)) << row;
        EXPECT_FALSE(Prefs::HasKey("t_" + std::to_string(row))) << row;
    }
}

TEST_F(RewardRowCountersTest, ANewDayClearsTodayAndKeepsTheLifeCounts) {
    counters.Load();
    counters.Count(3);
    counters.Count(5);
    counters.ResetToday();
    EXPECT_EQ(counters.today, (std::vector<int>(5, 0)));
    EXPECT_EQ(counters.life, (std::vector<int>{0, 0, 1, 0, 1}));
    EXPECT_EQ(Prefs::GetInt("t_5", -1), 0);
    EXPECT_EQ(Prefs::GetInt("l_5"), 1);
    EXPECT_FALSE(Prefs::HasKey("t_2"));

    counters.Clear();
    EXPECT_FALSE(counters.Count(3)) << "no counters before the next load";
}

}  // namespace
