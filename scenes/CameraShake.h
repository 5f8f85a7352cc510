#pragma once
// Shakes the camera it sits on for a moment, around the place it was given, fading
// out in game time; what moves the camera's parent is left alone.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace scenes {

class CameraShake : public engine::Component {
public:
    static constexpr float kSeconds = 0.35f;

    void Awake() override;
    void LateUpdate() override;
    // Starts a shake of up to `strength` world units; a stronger one under way goes on.
    void Shake(float strength);
    bool shaking() const { return left_ > 0; }

private:
    engine::Vector3 rest_;
    float strength_ = 0;
    float left_ = 0;
};

}  // namespace scenes
