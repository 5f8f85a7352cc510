#pragma once
// The bootstrap: the first scene's object carries it. Its first copy loads the tables,
// restores progress, starts the host SDKs in a fixed order, creates the ad pacing and
// runs two loops for the life of the process (the daily refresh and, for an ordinary
// player, the buy-channel re-check). It also owns the two game-wide switches: the
// money-user flag and the A/B plan.
#include <string>

#include "host/RunRules.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameMain : public engine::Component {
public:
    static constexpr const char* kABPlanKey = RunRules::kABPlanKey;
    static constexpr const char* kGameVersionKey = RunRules::kGameVersionKey;
    static constexpr const char* kRecommendCountKey = "game_recommand";
    static constexpr int kPlanA = 1;
    static constexpr int kPlanB = RunRules::kPlanB;

    static constexpr const char* kStatEnter = "hauler_enter";
    static constexpr const char* kStatRecommendEntry = "fishing_push";
    static constexpr const char* kStatNextDay = "next_day";

    static constexpr int kABTestId = 724;
    static constexpr const char* kABParameter = "difficulty_number";
    static constexpr const char* kABDefault = "001a";
    static constexpr const char* kABPlanBValue = "001b";
    // Versions up to this one never join the A/B test.
    static constexpr int kLastVersionWithoutABTest = 3;

    static constexpr int kRecommendFirstIntervalMinutes = 1440;
    static constexpr int kRecommendSecondIntervalMinutes = 2880;
    static constexpr const char* kRecommendDaemonKey = "FunctionKeyRecommenDialog";

    static constexpr int kChannelChecks = 101;
    static constexpr float kChannelCheckSeconds = 0.5f;
    static constexpr float kDailyRefreshSeconds = 60;
    static constexpr const char* kAdCtrlObjectName = "adctrl";

    // The single live instance; empty until the first creation.
    inline static engine::Handle<GameMain> s_Instance;
    // False at process start; decided from the buy channel at start-up. The run's rules
    // hold it, where the rest of the game reads it.
    inline static bool& IsMoneyUser = RunRules::s_MoneyModel;

    static bool IsMoneyModel() { return RunRules::IsMoneyModel(); }
    // True when the stored plan is plan B.
    static bool IsABBPlan() { return RunRules::IsABBPlan(); }
    // True for the user types of an ordinary (not paid-channel) player.
    static bool IsCommonUserType(int userType) { return userType == 8 || userType == -1; }

    void Awake() override;

    void InitSDK();
    void InitRecommendDialog();
    void InitABTest();
    void OnFetchFinishAction(bool success);
    void OnEnterGameByRecommenDialog();
    void SwitchBPlan();
    // One re-read of the user type, applied in either direction.
    void UpdateChannel();
    // Menu actions: the cash-out SDK's cash-out and detail screens.
    void OnShowBonanza();
    void OnShowBonanza2();

private:
    void ApplyUserType(int userType);
    void StorePlan(int plan);
    static void UpdateMainMenu();
    static bool OpenBonanzaAllowed();
    engine::Routine ChannelRecheckLoop();
    engine::Routine DailyRefreshLoop();
};
