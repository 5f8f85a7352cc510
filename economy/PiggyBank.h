#pragma once
// The piggy bank panel: three daily level tasks and the star jar.
// Placeholder until the piggy bank is built: no task star, nothing to collect; logs a
// warning at first use.
#include "platform/engine/Component.h"

class PiggyBank : public engine::Component {
public:
    // The task whose star is next, or 0 when none (placeholder: 0).
    static int GetTaskStarID();
    // A payout waits to be collected (placeholder: false).
    static bool IsHasReward();

    // Draws the jar and the task rows.
    void UpdateUI();
};
