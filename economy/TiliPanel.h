#pragma once
// The stamina panel shown when a level cannot start for want of stamina.
#include "platform/engine/Component.h"

class TiliPanel : public engine::Component {
public:
    // Starts (or restarts) the panel's countdown.
    void RefreshTili();
};
