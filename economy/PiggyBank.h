#pragma once
// The piggy bank panel: three daily level tasks and the star jar.
// Placeholder: the piggy bank panel is not built yet (one warning at first use).
#include "platform/engine/Component.h"

class PiggyBank : public engine::Component {
public:
    // Draws the jar and the task rows.
    void UpdateUI();
};
