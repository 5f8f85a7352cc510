#pragma once
// The per-day state of the three lucky-draw games, kept in the store: the scratch-card
// deal (themes, reward rows, icons, faces, which cards are scratched), the plays left
// today for the slot machine and the prize wheel, and the reward row each game's next
// play pays. A row once chosen stays chosen until its play has paid it, so leaving the
// scene or restarting the app never draws again.
#include <vector>

#include "platform/engine/Random.h"

class LuckyDrawCtrl {
public:
    static constexpr int kLhjFirst = 61;
    static constexpr int kLhjLast = 72;
    static constexpr int kLhjForced = 61;
    static constexpr int kZzpFirst = 73;
    static constexpr int kZzpLast = 85;
    static constexpr int kGgkFirstCard = 86;
    static constexpr int kGgkFirst = 87;
    static constexpr int kGgkLast = 100;
    static constexpr int kFallbackRow = 101;
    static constexpr int kMinCards = 20;
    static constexpr int kDailyPlays = 10;
    static constexpr int kThemeCount = 5;

    std::vector<int> ggkThemeList;
    std::vector<int> ggkRewardList;
    std::vector<int> ggkIconList;
    std::vector<int> ggkFaceList;
    std::vector<bool> ggkUsedList;

    // The state of this process, or null before the first day check made it.
    inline static LuckyDrawCtrl* sInstance = nullptr;
    // Day checks heard and the last one's flag (diagnostics).
    inline static int s_InitCount = 0;
    inline static bool s_LastRefresh = false;

    // Makes sInstance if missing, then Reset(bRefresh): true on a new lucky-draw day.
    static void Init(bool bRefresh);
    // Forgets the state of this process (the store keeps it), for the next run.
    static void ResetStatics();

    void Reset(bool bRefresh);
    void ResetGGKTheme();
    void UpdateGGKTheme();
    void ResetGGKReward();
    void UpdateGGKReward();
    void CreateGGKIcon();

    bool IsUsedGGKCard(int cardIndex) const;
    void UsedGGKCard(int cardIndex);
    int GetGGKTodayUseCount() const;
    void AddTodayUseCount();
    void ResetGGKTodayUseCount();
    bool IsHasGGkAmount() const;
    // While a card is open a new day does not deal under it: the deal waits (also
    // across a restart) until the card is closed.
    void SetGGKCardOpen(bool open);
    bool IsGGKCardOpen() const { return ggkCardOpen; }
    bool IsGGKDealPending() const;

    int GetLHJRewardID();
    int GetZZPRewardID();
    void ClearLHJRewardID();
    void ClearZZPRewardID();
    void ResetLHJGameCount();
    void ResetZZPGameCount();
    void UseLHJGameCount();
    void UseZZPGameCount();
    int GetLHJGameCount() const;
    int GetZZPGameCount() const;
    // The play made with 8, 5 or 2 plays left is paid for with a rewarded video first.
    static bool IsLHJWatchAd(int restAmount);
    static bool IsZZPWatchAd(int restAmount);

    // The page an automatic opening shows: one game drawn, -1 when it has no plays left.
    int GetRandomGameType();

    // Shuffles list[start, start + count) in place; a negative count runs to the end.
    template <class T>
    static void RandomShuffle(std::vector<T>& list, int start, int count) {
        const int end = count < 0 ? static_cast<int>(list.size()) : start + count;
        for (int i = end - 1; i > start; --i) {
            const int j = engine::Random::Range(start, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

private:
    void DealGGK();

    bool ggkCardOpen = false;
    static int ChooseRow(const char* key, int first, int last, int forced);
};
