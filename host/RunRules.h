#pragma once
// The rules a run plays by: the money model (decided from the buy channel at start-up)
// and the A/B plan and rule version (kept in the store). The start-up controller writes
// them; the rest of the game only reads them here.
#include "platform/engine/Prefs.h"

class RunRules {
public:
    static constexpr const char* kABPlanKey = "ABplan";
    static constexpr const char* kGameVersionKey = "game_version";
    static constexpr int kPlanB = 2;
    // Rule versions above this one play the newer rules (stamina, coin rewards).
    static constexpr int kLastClassicVersion = 4;

    static bool IsMoneyModel() { return s_MoneyModel; }
    static bool IsABBPlan() { return engine::Prefs::GetInt(kABPlanKey, 0) == kPlanB; }
    static bool IsSuperVersion4() { return engine::Prefs::GetInt(kGameVersionKey, 0) > kLastClassicVersion; }

    // Only the start-up controller decides the money model (false at start).
    inline static bool s_MoneyModel = false;
};
