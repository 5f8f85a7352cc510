#pragma once
// Reward selection: which reward row the level pass, the treasure item and the
// treasure grid pay, under the rows' limits, and the money conversions for display.
#include <string>

class BonanzaHelper {
public:
    // Plan-A level-pass row id, or -1.
    static int GetPassLevelRewardID();
    // Plan-B level-pass row id, or -1.
    static int GetPassLevelRewardID2();
    static void OnGetLevelRewardID(int id);
    // Treasure-item row id for level lv, or -1.
    static int GetTreasureItemRewardID(int lv);
    static void UpdateRewardTreasureBoxLevel(int lv);
    // The grid's rows are exhausted.
    static bool IsShowWarning();
    static std::string GetMoneyFlag();
    // A dollar amount in local units.
    static float GetLocalMoney(float x);
};
