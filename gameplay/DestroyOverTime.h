#pragma once
// Destroys its object `lifeTime` seconds after creation.
#include "platform/engine/Component.h"

class DestroyOverTime : public engine::Component {
public:
    float lifeTime = 1;

    void Awake() override;
};
