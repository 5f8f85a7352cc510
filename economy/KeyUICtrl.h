#pragma once
// The key display: the keys collected towards the treasure grid.
#include "platform/engine/Component.h"

class KeyUICtrl : public engine::Component {
public:
    void UpdateUI();
    // The effect of a key picked up on the road.
    void PlayEffect();
};
