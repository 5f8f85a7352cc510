#pragma once
// Floats its object up and down around where it was placed, so a pickup reads as
// something to collect rather than something to push.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace scenes {

class Bobbing : public engine::Component {
public:
    float amplitude = 0.15f;  // world units
    float period = 1.2f;      // seconds

    void Start() override;
    void Update() override;

private:
    engine::Vector3 rest_;
    float time_ = 0;
};

}  // namespace scenes
