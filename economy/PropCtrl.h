#pragma once
// The main progress store: login days, the grant counters of the main reward rows, the
// active rows, keys, task stars, stamina, the day's levels and first rewards, and the
// game version that switches rule sets. Writes through to the persistent store.
#include <cstdint>
#include <vector>

#include "economy/RewardRowCounters.h"
#include "platform/engine/DateTime.h"

class PropCtrl {
public:
    static constexpr int MaxPoolID = 137;
    static constexpr int s_Version = 6;
    static constexpr int kMaxTili = 30;
    static constexpr int kMaxKeys = 3;
    // A new game day begins 22 hours after the previous one began.
    static constexpr int64_t kNewDaySeconds = 79'200;

    inline static int s_LoginDays = 0;
    inline static engine::DateTime s_LoginTime;
    inline static engine::DateTime s_LastRewardTime;
    inline static std::vector<int> s_ActiveRewardPool;
    // The grant counters of rows 1 to MaxPoolID; the two lists are theirs.
    inline static RewardRowCounters s_RewardPoolCounts{"today_reward_pool_count_", "life_reward_pool_count_", 1,
                                                       MaxPoolID};
    inline static std::vector<int>& s_TodayRewardPoolCount = s_RewardPoolCounts.today;
    inline static std::vector<int>& s_LifeRewardPoolCount = s_RewardPoolCounts.life;
    inline static int s_RatingShowCount = 0;
    inline static std::vector<int> s_DailyRewardList;
    inline static int s_TodayFinishLevel = 0;
    inline static bool s_TodayFirstLevelReward = false;
    inline static bool s_TodayFirstTreasureReward = false;
    inline static int s_KeyItemAmount = 0;
    inline static int s_KeyMaxLevel = 0;
    inline static int s_TaskStarAmount = 0;
    inline static int s_CurTili = kMaxTili;
    inline static bool s_SecondDay = false;

    static void InitData();
    // Every field back to its value before InitData, for the next run in this process.
    static void ResetStatics();
    static int GetRewardLeftTime();
    static void GetRewardID(int rewardID);
    // Gives back one grant that GetRewardID counted and the SDK refused.
    static void ReleaseRewardID(int rewardID);
    static void OnGetPassLevelReward();
    static void SetFinishFirstTreasure();
    static void OnShowRatingPanel();
    static void OnFinishDailyTask(int taskID);
    static void AddLevelCount();
    static void AddKeyItemAmount();
    static void ClearKeyItemAmount();
    static void UpdateKeyMaxLevel(int lv);
    static void AddTaskStar();
    static void ClearTaskStar();
    static void AddTili(int x);
    static bool IsSuperVersion4();
    static bool IsSuperVersion5();
    // The piggy bank's menu entrances stay hidden (the build switch; see FeatureSettings).
    static bool IsMaskPiggy();

    // The current local time of the tamper-resistant clock.
    static engine::DateTime Now();

private:
    static void SetVersion();
    static void RefreshDay();
    static bool IsNewDay();
    static void ActiveRewardPool();
};
