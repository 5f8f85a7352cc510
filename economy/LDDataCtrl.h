#pragma once
// The lucky-draw progress store: its own login days, game day and grant counters for
// the lucky-draw reward rows (61 to 101), and the scratch cards' reward list.
#include <functional>
#include <string>
#include <vector>

#include "economy/RewardRowCounters.h"
#include "platform/engine/DateTime.h"

class LDDataCtrl {
public:
    static constexpr int startPoolIndex = 61;
    static constexpr int endPoolIndex = 101;

    inline static bool bInit = false;
    inline static bool s_IsCheckRefresh = false;
    inline static int s_LoginDays = 0;
    inline static engine::DateTime s_LoginTime;
    inline static engine::DateTime s_LastRewardTime;
    inline static std::vector<int> s_ActiveRewardPool;
    // The grant counters of rows 61 to 101 (the lists hold rows 1 to 101); the two lists
    // are theirs.
    inline static RewardRowCounters s_RewardPoolCounts{"ld_today_rewardpool_count", "ld_life_rewardpool_count",
                                                       startPoolIndex, endPoolIndex};
    inline static std::vector<int>& s_TodayRewardPoolCount = s_RewardPoolCounts.today;
    inline static std::vector<int>& s_LifeRewardPoolCount = s_RewardPoolCounts.life;

    // Told after every day check: true on a new lucky-draw day. The lucky-draw games sit
    // above the economy; start-up binds their day refresh here.
    inline static std::function<void(bool bRefresh)> s_OnDayChecked;

    static void InitData();
    // Every field back to its value before InitData, for the next run in this process.
    static void ResetStatics();
    static void CheckRefreshDay();
    static void GetRewardID(int rewardID);
    // Gives back one grant of a row that GetRewardID counted but that was never paid
    // (a count already at 0, after a day reset, stays 0).
    static void ReleaseRewardID(int rewardID);
    static int GetRewardLeftTime();
    static std::string GetLeftTimeStr();
    static void SaveGGKReward(const std::vector<int>& list);
    static std::vector<int> GetGGKRewardList();

private:
    static bool IsNewDay();
    static void ActiveRewardPool();
};
