/*
 * Exercises the economy's saved progress by moving a fake device clock and starting the stores
 * again, with no game scene. A start sets the clock and runs InitData, which compares the time
 * with what earlier starts saved, so the order of starts within a test matters. Checks read both
 * the static fields and the Prefs keys, because a value held only in memory would be lost at the
 * next start. PropCtrl and LDDataCtrl keep separate days and counters, and the last test runs them
 * side by side.
 */
#include <gtest/gtest.h>

#include "economy/DataMgr.h"
#include "economy/LDDataCtrl.h"
#include "economy/PersistedFormats.h"
#include "economy/PropCtrl.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefs.h"
#include "support/EngineFixture.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;

namespace {

class ProgressStoreTest : public testsupport::EngineTest {
protected:
    ProgressStoreTest() {
        engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "store.sqlite"));
        DataMgr::Init();
    }
    // The device clock is global, so a time set here would leak into later tests. The destructor
    // restores it even when an assertion ends a test early.
    ~ProgressStoreTest() override { engine::DeviceClock::UseSystemClock(); }

    // One start of the game at a local time.
    void StartAt(const DateTime& local) {
        // The clock goes first because InitData decides from the current time whether a new day
        // has begun.
        engine::DeviceClock::Set(local);
        PropCtrl::InitData();
    }
    static DateTime At(int year, int month, int day, int hour = 9, int minute = 0) {
        return DateTime::FromParts(year, month, day, hour, minute, 0, DateTimeKind::Local);
    }
};

TEST_F(ProgressStoreTest, FirstStartBeginsDayOneForANewInstall) {
    StartAt(At(2026, 3, 1));
    EXPECT_EQ(Prefs::GetInt("game_version"), PropCtrl::s_Version);
    EXPECT_TRUE(PropCtrl::IsSuperVersion4());
    EXPECT_TRUE(PropCtrl::IsSuperVersion5());
    EXPECT_EQ(PropCtrl::s_LoginDays, 1);
    EXPECT_FALSE(PropCtrl::s_SecondDay);
    EXPECT_EQ(PropCtrl::s_CurTili, 30);
    // Rows whose active day is at most 1 are active; row 2 waits for day 2.
    EXPECT_EQ(PropCtrl::s_ActiveRewardPool.front(), 1);
    EXPECT_EQ(std::count(PropCtrl::s_ActiveRewardPool.begin(), PropCtrl::s_ActiveRewardPool.end(), 2), 0);
    EXPECT_EQ(Prefs::GetString("s_ActiveRewardPool"), PersistedFormats::ListToString(PropCtrl::s_ActiveRewardPool));
    // The login time is saved as decimal text of the clock's ticks, not as an integer key.
    EXPECT_EQ(Prefs::GetString("last_loginTime"), std::to_string(At(2026, 3, 1).Ticks()));
}

// A new day depends on elapsed time, not on midnight: 79,200 seconds is 22 hours, so a day begun
// at 08:00 ends at 06:00 next morning.
TEST_F(ProgressStoreTest, NewDayAfterTwentyTwoHoursCountsOneLoginDay) {
    const DateTime first = At(2026, 3, 1, 8);
    StartAt(first);
    PropCtrl::GetRewardID(5);
    PropCtrl::AddLevelCount();
    // 05:59 on 2 March: the date has changed, yet one minute is left, so the day and its counters
    // stay.
    StartAt(first.AddSeconds(79'200 - 60));
    EXPECT_EQ(PropCtrl::s_LoginDays, 1);
    // Row ids start at 1 and list slots at 0, so row 5 is counted in slot 4.
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[4], 1);
    EXPECT_EQ(PropCtrl::s_TodayFinishLevel, 1);
    EXPECT_EQ(PropCtrl::GetRewardLeftTime(), 60);

    // The limit itself counts as a new day. Today's counts go back to 0 in memory and in Prefs,
    // while the lifetime counts remain.
    StartAt(first.AddSeconds(79'200));
    EXPECT_EQ(PropCtrl::s_LoginDays, 2);
    EXPECT_EQ(PropCtrl::s_TodayRewardPoolCount[4], 0);
    EXPECT_EQ(PropCtrl::s_LifeRewardPoolCount[4], 1);
    EXPECT_EQ(Prefs::GetInt("today_reward_pool_count_5"), 0);
    EXPECT_EQ(Prefs::GetInt("life_reward_pool_count_5"), 1);
    EXPECT_EQ(PropCtrl::s_TodayFinishLevel, 0);

    StartAt(first.AddDays(10));
    EXPECT_EQ(PropCtrl::s_LoginDays, 3) << "a week away is one more login day";
}

TEST_F(ProgressStoreTest, SecondDayNeedsTheNextCalendarDay) {
    struct Case {
        DateTime first, second;
        bool secondDay;
    };
    // The gaps are 25, 49 and 46 hours, all past the 22-hour limit, so each case reaches login day
    // 2 and only s_SecondDay differs.
    const std::vector<Case> cases = {
        {At(2026, 3, 1, 8), At(2026, 3, 2, 9), true},
        {At(2026, 3, 1, 8), At(2026, 3, 3, 9), false},
        {At(2025, 12, 31, 1), At(2026, 1, 1, 23), false},  // day of year 1 - 365
    };
    for (const Case& c : cases) {
        // Without this the next case would continue from the saved login days and end at 3 instead
        // of 2.
        Prefs::Store().DeleteAll();
        StartAt(c.first);
        StartAt(c.second);
        EXPECT_EQ(PropCtrl::s_LoginDays, 2);
        EXPECT_EQ(PropCtrl::s_SecondDay, c.secondDay) << c.second.ToIsoString();
    }
}

// A start three days earlier gives a negative elapsed time, which adds no day. Returning to 22
// hours after the first start then adds exactly one.
TEST_F(ProgressStoreTest, SettingTheClockBackGivesNoNewDay) {
    const DateTime first = At(2026, 3, 10, 12);
    StartAt(first);
    StartAt(first.AddDays(-3));
    EXPECT_EQ(PropCtrl::s_LoginDays, 1);
    StartAt(first.AddSeconds(79'200));
    EXPECT_EQ(PropCtrl::s_LoginDays, 2);
}

// Saved login days without a game_version mark an install that already existed. It gets version 1,
// and later starts leave that value alone.
TEST_F(ProgressStoreTest, AnOldInstallKeepsVersionOne) {
    Prefs::SetInt("login_days", 4);
    StartAt(At(2026, 3, 1));
    EXPECT_EQ(Prefs::GetInt("game_version"), 1);
    EXPECT_FALSE(PropCtrl::IsSuperVersion4());
    StartAt(At(2026, 3, 5));
    EXPECT_EQ(Prefs::GetInt("game_version"), 1);
}

TEST_F(ProgressStoreTest, CountersAndCapsWriteThrough) {
    StartAt(At(2026, 3, 1));
    // Five additions stop at the cap of 3, and the capped value is the one saved.
    for (int i = 0; i < 5; ++i) PropCtrl::AddKeyItemAmount();
    EXPECT_EQ(PropCtrl::s_KeyItemAmount, 3);
    EXPECT_EQ(Prefs::GetInt("key_item_amount"), 3);
    struct Tili {
        int start, add, expected;
    };
    // Stamina is held between 0 and 30: 30 - 40 gives 0, 28 + 5 gives 30, and 10 - 1 stays 9.
    for (const Tili& t : {Tili{30, -40, 0}, Tili{28, 5, 30}, Tili{10, -1, 9}}) {
        PropCtrl::s_CurTili = t.start;
        PropCtrl::AddTili(t.add);
        EXPECT_EQ(PropCtrl::s_CurTili, t.expected);
        EXPECT_EQ(Prefs::GetInt("player_cur_tili"), t.expected);
    }
    // Finishing the same task twice lists it once.
    PropCtrl::OnFinishDailyTask(2);
    PropCtrl::OnFinishDailyTask(2);
    EXPECT_EQ(Prefs::GetString("s_DailyRewardList"), "2;");
    // Row 0 would map to slot -1, and an id with no counter must not leave a key behind.
    PropCtrl::GetRewardID(0);
    PropCtrl::GetRewardID(138);
    EXPECT_FALSE(Prefs::HasKey("today_reward_pool_count_138"));
}

// Each entry ends with a semicolon, so an empty list is empty text. Parsing skips empty and
// non-numeric pieces but keeps negative numbers, and unreadable time text becomes tick 0.
TEST_F(ProgressStoreTest, ListTextFormat) {
    EXPECT_EQ(PersistedFormats::ListToString({3, 7}), "3;7;");
    EXPECT_EQ(PersistedFormats::ListToString({}), "");
    EXPECT_EQ(PersistedFormats::StringToList("3;5;;7;"), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(PersistedFormats::StringToList("3;x;-2;"), (std::vector<int>{3, -2}));
    EXPECT_EQ(PersistedFormats::StringToTime("garbage").Ticks(), 0);
    const DateTime t = At(2026, 7, 4, 10, 30);
    EXPECT_EQ(PersistedFormats::StringToTime(PersistedFormats::TimeToString(t)), t);
}

TEST_F(ProgressStoreTest, LuckyDrawStoreHasItsOwnDaysAndKeys) {
    std::vector<bool> dayChecks;  // what the lucky-draw games are told
    LDDataCtrl::s_OnDayChecked = [&](bool refresh) { dayChecks.push_back(refresh); };
    engine::DeviceClock::Set(At(2026, 3, 1));
    PropCtrl::InitData();
    LDDataCtrl::InitData();
    LDDataCtrl::CheckRefreshDay();  // the start-up loop's first check finds no new day
    EXPECT_EQ(dayChecks, (std::vector<bool>{true, false})) << "a first start begins lucky-draw day 1";
    EXPECT_EQ(LDDataCtrl::s_LoginDays, 1);
    EXPECT_EQ(Prefs::GetInt("ld_login_days"), 1);
    LDDataCtrl::GetRewardID(61);
    EXPECT_EQ(Prefs::GetInt("ld_today_rewardpool_count61"), 1);
    EXPECT_EQ(Prefs::GetInt("ld_life_rewardpool_count61"), 1);
    EXPECT_EQ(Prefs::GetInt("today_reward_pool_count_61"), 0) << "the main row 61 counts apart";
    // Row 60 is not counted by this store, so no key is created for it.
    LDDataCtrl::GetRewardID(60);
    EXPECT_FALSE(Prefs::HasKey("ld_today_rewardpool_count60"));

    // From 09:00 to 07:00 the next day is exactly 22 hours, so this check starts day 2 and the
    // time left is the full 22:00:00.
    engine::DeviceClock::Set(At(2026, 3, 2, 7));
    LDDataCtrl::CheckRefreshDay();
    EXPECT_TRUE(LDDataCtrl::s_IsCheckRefresh);
    EXPECT_EQ(dayChecks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(LDDataCtrl::s_LoginDays, 2);
    EXPECT_EQ(Prefs::GetInt("ld_today_rewardpool_count61"), 0);
    EXPECT_EQ(Prefs::GetInt("ld_life_rewardpool_count61"), 1);
    EXPECT_EQ(LDDataCtrl::GetLeftTimeStr(), "22:00:00");
}

}  // namespace
