#pragma once
// Spins its object about `axis` at `speed` degrees per second.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

class Rotating : public engine::Component {
public:
    float speed = 50;
    engine::Vector3 axis{0, 1, 0};

    void Update() override;
};
