#pragma once
// The piggy bank panel: three daily level tasks and the star jar.
#include "platform/engine/Component.h"

class PiggyBank : public engine::Component {
public:
    // Draws the jar and the task rows.
    void UpdateUI();
};
