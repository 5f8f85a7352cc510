#pragma once
// The game-over panel: offers a revive by rewarded video or a restart of the level.
// Placeholder: the revive and restart controls are not built yet (one warning at first use).
#include "platform/engine/Component.h"

class GameOverPanel : public engine::Component {
public:
    // Redraws the panel for the run that just ended.
    void UpdateUI();
};
