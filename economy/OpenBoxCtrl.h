#pragma once
// The nine-box treasure grid opened with three keys.
// Placeholder: the treasure grid is not built yet (one warning at first use).
#include "platform/engine/Component.h"

class OpenBoxCtrl : public engine::Component {
public:
    // Starts a new grid.
    void CreateReward();
};
