#pragma once
// Reward selection: which reward row the treasure-box grid, the treasure item and the
// level pass pay, under the rows' day and life limits, drawn on the engine's one random
// source; and the conversions that show a dollar amount in the player's currency. It
// never grants anything: the occasion's owner launches the chosen row id.
#include <string>
#include <vector>

class BonanzaHelper {
public:
    static constexpr const char* kFirstRewardKey = "first_reward";
    static constexpr const char* kPassLevelLastIdKey = "reward_pass_level_lastID";
    static constexpr const char* kTreasureBoxLevelKey = "money_treasure_box_lv";
    static constexpr int kDefaultPassLevelLastId = 23;
    static constexpr int kGridSize = 9;
    static constexpr int kGridShowCount = 3;

    static const std::vector<int> s_JackPotRewardList;

    // The nine ids of a treasure-box grid: the real prizes, the fillers, then three
    // display-only ids. Shorter only when the filler rows run out.
    static std::vector<int> GetUnPackRewardList();
    // The grid's drawn cash prizes and jackpot, 0 to 3 ids.
    static std::vector<int> GetRewardID();
    // The three display-only ids of a grid whose first real prize is firstPoolID.
    static std::vector<int> GetShowRewardID(int firstPoolID);
    // Up to `amount` filler ids, never more than the filler rows have left.
    static std::vector<int> GetRestRewardID(int amount);

    // Plan-A level-pass row id, or -1.
    static int GetPassLevelRewardID();
    static void OnGetLevelRewardID(int id);
    // Plan-B level-pass row id, or -1.
    static int GetPassLevelRewardID2();
    // Treasure-item row id for level lv, or -1.
    static int GetTreasureItemRewardID(int lv);
    static void UpdateRewardTreasureBoxLevel(int lv);

    static bool IsJackPotReward(int rewardID);
    static bool IsMoneyReward(int rewardID);
    // The grid's rows are exhausted (fewer than two grants left among ids 1 to 12).
    static bool IsShowWarning();
    // The treasure-item rows are exhausted.
    static bool IsShowWarning2();
    static bool IsShowWarning3();

    static std::string GetMoneyFlag();
    static float GetMoneyK();
    static float GetMoneyK2();
    // A dollar amount in local units.
    static float GetLocalMoney(float x);
    // The cached cash balance in dollars.
    static float GetMyMoneyUS();

    // Weighted draw: each id counts its grants left; -1 when none has any.
    static int GetRandomIDInGroup(const std::vector<int>& list);
    // Removes and answers a uniformly drawn element; -1 for an empty list.
    static int GetRandomInList(std::vector<int>& list);

private:
    static int TreasureItemVersion6();
};
