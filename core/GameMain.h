#pragma once
// The game-wide switches read by the level flow and the road: the money-user flag and
// the A/B plan. The bootstrap that decides them joins this class.
#include <string>

class GameMain {
public:
    static constexpr const char* kABPlanKey = "ABplan";
    static constexpr int kPlanB = 2;

    // False at process start; the bootstrap sets it from the buy channel.
    inline static bool IsMoneyUser = false;

    static bool IsMoneyModel() { return IsMoneyUser; }
    // True when the stored plan is plan B.
    static bool IsABBPlan();
};
