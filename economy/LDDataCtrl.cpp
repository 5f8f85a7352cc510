/*
 * Tracks lucky-draw progress across runs: which reward rows are unlocked, how often each was
 * granted, and when the next game day starts. InitData loads the pool table and the counters, then
 * runs the day check, which reloads the stored dates and, on a new day, advances the login count,
 * unlocks that day's rows and clears today's counts. Grants are then counted or given back through
 * the row counters.
 */
#include "economy/LDDataCtrl.h"

#include <fmt/format.h>
#include <algorithm>

#include "economy/JsonDataMgr.h"
#include "economy/PersistedFormats.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {
const std::string kLoginDays = "ld_login_days";
const std::string kLastLoginTime = "ld_last_login_time";
const std::string kLastRewardTime = "ld_last_reward_Time";
const std::string kActiveRewardPool = "ld_s_ActiveRewardPool";
const std::string kGGKRewardList = "ggk_reward_list";
}  // namespace

void LDDataCtrl::InitData() {
    bInit = true;
    if (!JsonDataMgr::IsLoaded()) JsonDataMgr::Init();
    // The counters and the table must be in place before the day check, which resets today's
    // counts and walks the table's rows.
    s_RewardPoolCounts.Load();
    CheckRefreshDay();
}

void LDDataCtrl::CheckRefreshDay() {
    s_IsCheckRefresh = false;
    s_LoginTime = PersistedFormats::LoadTime(kLastLoginTime);
    s_LoginDays = Prefs::GetInt(kLoginDays, 0);
    s_ActiveRewardPool = PersistedFormats::LoadList(kActiveRewardPool);
    s_LastRewardTime = PersistedFormats::LoadTime(kLastRewardTime);
    const engine::DateTime now = PropCtrl::Now();
    if (IsNewDay()) {
        ++s_LoginDays;
        Prefs::SetInt(kLoginDays, s_LoginDays);
        ActiveRewardPool();
        s_RewardPoolCounts.ResetToday();
        s_IsCheckRefresh = true;
    }
    // Called before the final Save, so preferences the listener sets are saved along with the
    // day's changes.
    if (s_OnDayChecked) s_OnDayChecked(s_IsCheckRefresh);
    PersistedFormats::SaveTime(kLastLoginTime, now);
    Prefs::Save();
}

// Not a pure test: a true result also moves the last reward time to now, so a second call straight
// after answers false. The day is a span counted from that moment, not a calendar date, and a
// clock set back gives false.
bool LDDataCtrl::IsNewDay() {
    const engine::DateTime now = PropCtrl::Now();
    if (now.SecondsSince(s_LastRewardTime) < static_cast<double>(PropCtrl::kNewDaySeconds)) return false;
    s_LastRewardTime = now;
    PersistedFormats::SaveTime(kLastRewardTime, now);
    return true;
}

// Unlocks rows whose active day equals the login count exactly, so the count must be raised first;
// it grows by one per new day and skips none. Positions are 1-based: the row at index 4 with
// active day 2 is stored as 5 on login day 2. Rows already listed are not added twice.
void LDDataCtrl::ActiveRewardPool() {
    const auto& rows = JsonDataMgr::s_RewardPoolList;
    for (size_t index = 0; index < rows.size(); ++index) {
        const int position = static_cast<int>(index) + 1;
        if (rows[index].m_ActiveDay == s_LoginDays &&
            std::find(s_ActiveRewardPool.begin(), s_ActiveRewardPool.end(), position) == s_ActiveRewardPool.end()) {
            s_ActiveRewardPool.push_back(position);
        }
    }
    PersistedFormats::SaveList(kActiveRewardPool, s_ActiveRewardPool);
}

// Only rows 61 to 101 have stored counters; others are refused, never written.
void LDDataCtrl::GetRewardID(int rewardID) {
    if (!s_RewardPoolCounts.Count(rewardID)) Log::printc("LDDataCtrl.GetRewardID: no counter for reward row", rewardID);
}

void LDDataCtrl::ReleaseRewardID(int rewardID) {
    if (!s_RewardPoolCounts.Release(rewardID)) {
        Log::printc("LDDataCtrl.ReleaseRewardID: no counter for reward row", rewardID);
    }
}

int LDDataCtrl::GetRewardLeftTime() {
    const double left =
        s_LastRewardTime.AddSeconds(static_cast<double>(PropCtrl::kNewDaySeconds)).SecondsSince(PropCtrl::Now());
    // Fractions are dropped, so 0.6 seconds left reads as 0 although IsNewDay still answers false.
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string LDDataCtrl::GetLeftTimeStr() {
    const int seconds = GetRewardLeftTime();
    // 3725 seconds gives 01:02:05.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void LDDataCtrl::SaveGGKReward(const std::vector<int>& list) { PersistedFormats::SaveList(kGGKRewardList, list); }

std::vector<int> LDDataCtrl::GetGGKRewardList() { return PersistedFormats::LoadList(kGGKRewardList); }

// The day listener is dropped too, so it has to be bound again before the next InitData.
void LDDataCtrl::ResetStatics() {
    bInit = false;
    s_IsCheckRefresh = false;
    s_LoginDays = 0;
    s_LoginTime = {};
    s_LastRewardTime = {};
    s_ActiveRewardPool.clear();
    s_RewardPoolCounts.Clear();
    s_OnDayChecked = nullptr;
}
