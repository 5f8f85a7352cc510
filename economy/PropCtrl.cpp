/*
 * Holds the player's progress in static fields and mirrors it to engine::Prefs. InitData loads the
 * lasting values, then RefreshDay decides whether a new game day began and either resets the daily
 * values or reads them back. After that, setters such as AddTaskStar change the field and write
 * its key together. The reward table in DataMgr has to be filled before InitData, since the active
 * pool is built from it. ResetStatics clears memory only.
 */
#include "economy/PropCtrl.h"

#include <algorithm>

#include "economy/DataMgr.h"
#include "economy/FeatureSettings.h"
#include "economy/PersistedFormats.h"
#include "foundation/Log.h"
#include "host/RunRules.h"
#include "platform/clock/TamperResistantClock.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {
// Saved values are found under these exact strings; changing a spelling makes existing saves read
// as defaults.
const std::string kGameVersion = "game_version";
const std::string kLoginDays = "login_days";
const std::string kLastLoginTime = "last_loginTime";
const std::string kLastRewardTime = "last_reward_Time";
const std::string kActiveRewardPool = "s_ActiveRewardPool";
const std::string kRatingShowCount = "rating_show_count";
const std::string kDailyRewardList = "s_DailyRewardList";
const std::string kTodayFinishLevel = "s_TodayFinishLevel";
const std::string kTodayFirstLevelReward = "s_TodayFirstLevelReward";
const std::string kTodayFirstTreasureReward = "s_TodayFirstTreasureReward";
const std::string kKeyItemAmount = "key_item_amount";
const std::string kKeyMaxLevel = "key_max_level";
const std::string kTaskStarAmount = "task_star_amount";
const std::string kCurTili = "player_cur_tili";
}  // namespace

// The new-day test and the countdown both read this clock, so they agree on when a day ends.
engine::DateTime PropCtrl::Now() { return engine::TamperResistantClock::Now(Prefs::Store()); }

void PropCtrl::InitData() {
    // Must precede RefreshDay, which raises the stored login days: on a first start SetVersion
    // would then see 1 and store version 1 instead of s_Version.
    SetVersion();
    s_KeyItemAmount = Prefs::GetInt(kKeyItemAmount, 0);
    s_KeyMaxLevel = Prefs::GetInt(kKeyMaxLevel, 0);
    s_TaskStarAmount = Prefs::GetInt(kTaskStarAmount, 0);
    s_CurTili = Prefs::GetInt(kCurTili, kMaxTili);
    // Loaded before RefreshDay, whose new-day branch resets the day's counts in it.
    s_RewardPoolCounts.Load();
    RefreshDay();
}

// Written once: 0 means not set yet, and later starts leave a nonzero value alone. A save with
// login days but no version gets 1.
void PropCtrl::SetVersion() {
    if (Prefs::GetInt(kGameVersion, 0) != 0) return;
    Prefs::SetInt(kGameVersion, Prefs::GetInt(kLoginDays, 0) >= 1 ? 1 : s_Version);
}

void PropCtrl::RefreshDay() {
    s_LoginTime = PersistedFormats::LoadTime(kLastLoginTime);
    s_LoginDays = Prefs::GetInt(kLoginDays, 0);
    s_LastRewardTime = PersistedFormats::LoadTime(kLastRewardTime);
    s_ActiveRewardPool = PersistedFormats::LoadList(kActiveRewardPool);
    s_SecondDay = false;
    const engine::DateTime now = Now();
    // IsNewDay compares with s_LastRewardTime, so the loads above must come first. Staying away
    // for several days still adds just one login day.
    if (IsNewDay()) {
        ++s_LoginDays;
        s_RatingShowCount = 0;
        Prefs::SetInt(kLoginDays, s_LoginDays);
        Prefs::SetInt(kRatingShowCount, s_RatingShowCount);
        // Day of year difference, as the attribution rule states it: across a new year it
        // is negative, so a second day on 1 January does not count.
        if (s_LoginDays == 2 && now.DayOfYear() - s_LoginTime.DayOfYear() == 1) s_SecondDay = true;
        s_DailyRewardList.clear();
        PersistedFormats::SaveList(kDailyRewardList, s_DailyRewardList);
        s_TodayFinishLevel = 0;
        s_TodayFirstLevelReward = false;
        s_TodayFirstTreasureReward = false;
        Prefs::SetInt(kTodayFinishLevel, 0);
        Prefs::SetInt(kTodayFirstLevelReward, 0);
        Prefs::SetInt(kTodayFirstTreasureReward, 0);
        ActiveRewardPool();
        s_RewardPoolCounts.ResetToday();
    } else {
        s_RatingShowCount = Prefs::GetInt(kRatingShowCount, 0);
        s_TodayFirstTreasureReward = Prefs::GetInt(kTodayFirstTreasureReward, 0) == 1;
        s_DailyRewardList = PersistedFormats::LoadList(kDailyRewardList);
        s_TodayFinishLevel = Prefs::GetInt(kTodayFinishLevel, 0);
        s_TodayFirstLevelReward = Prefs::GetInt(kTodayFirstLevelReward, 0) == 1;
        // Also run within the same day, so rows newly present in the table can join the pool
        // without waiting for a new day.
        ActiveRewardPool();
    }
    // Only the store moves to now; s_LoginTime keeps the previous login, which the second-day test
    // above compares with.
    PersistedFormats::SaveTime(kLastLoginTime, now);
    Prefs::Save();
}

bool PropCtrl::IsNewDay() {
    const engine::DateTime now = Now();
    // A game day runs from the moment the last one was detected, not from midnight. A missing time
    // loads as 0 ticks, so a first start is a new day. A true result moves the mark, so an
    // immediate second call returns false.
    if (now.SecondsSince(s_LastRewardTime) >= static_cast<double>(kNewDaySeconds)) {
        s_LastRewardTime = now;
        PersistedFormats::SaveTime(kLastRewardTime, now);
        Log::printc("Bonanza new Day");
        return true;
    }
    Log::printc("not Bonanza new Day");
    return false;
}

void PropCtrl::ActiveRewardPool() {
    const auto& rows = DataMgr::s_RewardPoolList;
    for (size_t index = 0; index < rows.size(); ++index) {
        const int position = static_cast<int>(index) + 1;
        // Positions are 1-based, and are added here but not removed. With active days 1, 3, 2 and
        // 2 login days, an empty pool is saved as "1;3;".
        if (s_LoginDays >= rows[index].m_ActiveDay &&
            std::find(s_ActiveRewardPool.begin(), s_ActiveRewardPool.end(), position) == s_ActiveRewardPool.end()) {
            s_ActiveRewardPool.push_back(position);
        }
    }
    PersistedFormats::SaveList(kActiveRewardPool, s_ActiveRewardPool);
}

int PropCtrl::GetRewardLeftTime() {
    const double left = s_LastRewardTime.AddSeconds(static_cast<double>(kNewDaySeconds)).SecondsSince(Now());
    // Fractions are cut: half a second left reads as 0 although IsNewDay is still false.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Counters exist for rows 1 to 137 only; anything else is refused, never written.
void PropCtrl::GetRewardID(int rewardID) {
    if (!s_RewardPoolCounts.Count(rewardID)) Log::printc("GetRewardID: no counter for reward row", rewardID);
}

void PropCtrl::ReleaseRewardID(int rewardID) {
    if (!s_RewardPoolCounts.Release(rewardID)) Log::printc("GetRewardID: no counter for reward row", rewardID);
}

void PropCtrl::OnGetPassLevelReward() {
    s_TodayFirstLevelReward = true;
    Prefs::SetInt(kTodayFirstLevelReward, 1);
}

void PropCtrl::SetFinishFirstTreasure() {
    s_TodayFirstTreasureReward = true;
    Prefs::SetInt(kTodayFirstTreasureReward, 1);
}

void PropCtrl::OnShowRatingPanel() {
    ++s_RatingShowCount;
    Prefs::SetInt(kRatingShowCount, s_RatingShowCount);
    Prefs::Save();
}

void PropCtrl::OnFinishDailyTask(int taskID) {
    // A repeated id is kept once, so the saved list does not grow.
    if (std::find(s_DailyRewardList.begin(), s_DailyRewardList.end(), taskID) == s_DailyRewardList.end()) {
        s_DailyRewardList.push_back(taskID);
    }
    PersistedFormats::SaveList(kDailyRewardList, s_DailyRewardList);
}

void PropCtrl::AddLevelCount() {
    ++s_TodayFinishLevel;
    Prefs::SetInt(kTodayFinishLevel, s_TodayFinishLevel);
}

void PropCtrl::AddKeyItemAmount() {
    // At the cap a further key is dropped.
    s_KeyItemAmount = std::min(s_KeyItemAmount + 1, kMaxKeys);
    Prefs::SetInt(kKeyItemAmount, s_KeyItemAmount);
    Prefs::Save();
}

void PropCtrl::ClearKeyItemAmount() {
    s_KeyItemAmount = 0;
    Prefs::SetInt(kKeyItemAmount, 0);
    Prefs::Save();
}

void PropCtrl::UpdateKeyMaxLevel(int lv) {
    s_KeyMaxLevel = lv;
    Prefs::SetInt(kKeyMaxLevel, lv);
    Prefs::Save();
}

void PropCtrl::AddTaskStar() {
    ++s_TaskStarAmount;
    Prefs::SetInt(kTaskStarAmount, s_TaskStarAmount);
    Prefs::Save();
}

void PropCtrl::ClearTaskStar() {
    s_TaskStarAmount = 0;
    Prefs::SetInt(kTaskStarAmount, 0);
    Prefs::Save();
}

void PropCtrl::AddTili(int x) {
    // A negative x lowers the value, but not below 0: from 2, adding -5 stores 0.
    s_CurTili = std::clamp(s_CurTili + x, 0, kMaxTili);
    Prefs::SetInt(kCurTili, s_CurTili);
}

bool PropCtrl::IsSuperVersion4() { return RunRules::IsSuperVersion4(); }
bool PropCtrl::IsSuperVersion5() { return Prefs::GetInt(kGameVersion, 0) > 5; }

// The store is untouched, so a following InitData reads the saved progress again. s_CurTili goes
// to kMaxTili, the same default InitData uses for a missing key.
void PropCtrl::ResetStatics() {
    s_LoginDays = 0;
    s_LoginTime = {};
    s_LastRewardTime = {};
    s_ActiveRewardPool.clear();
    s_RewardPoolCounts.Clear();
    s_RatingShowCount = 0;
    s_DailyRewardList.clear();
    s_TodayFinishLevel = 0;
    s_TodayFirstLevelReward = false;
    s_TodayFirstTreasureReward = false;
    s_KeyItemAmount = 0;
    s_KeyMaxLevel = 0;
    s_TaskStarAmount = 0;
    s_CurTili = kMaxTili;
    s_SecondDay = false;
}

// Inverted: true while the piggyBank switch is off.
bool PropCtrl::IsMaskPiggy() { return !FeatureSettings::piggyBank; }
