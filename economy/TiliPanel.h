#pragma once
// The stamina panel shown when a level cannot start for want of stamina.
// Placeholder: the stamina panel is not built yet (one warning at first use).
#include "platform/engine/Component.h"

class TiliPanel : public engine::Component {
public:
    // Starts (or restarts) the panel's countdown.
    void RefreshTili();
};
