#pragma once
// The key display: the keys collected towards the treasure grid.
// Placeholder: the key display is not built yet (one warning at first use).
#include "platform/engine/Component.h"

class KeyUICtrl : public engine::Component {
public:
    void UpdateUI();
    // The effect of a key picked up on the road.
    void PlayEffect();
};
