#pragma once
// The nine-box treasure grid opened with three keys.
#include "platform/engine/Component.h"

class OpenBoxCtrl : public engine::Component {
public:
    // Starts a new grid.
    void CreateReward();
};
