#include "scenes/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace scenes {

void CameraShake::Awake() { rest_ = transform().localPosition(); }

void CameraShake::Shake(float strength) {
    if (left_ > 0 && strength_ * left_ / kSeconds > strength) return;
    strength_ = strength;
    left_ = kSeconds;
}

void CameraShake::LateUpdate() {
    if (!(left_ > 0)) return;
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
    const float fade = left_ / kSeconds;
    const float t = kSeconds - left_;
    // Two quick wobbles of unrelated rates, so the motion never looks like a swing.
    const engine::Vector3 offset{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0};
    transform().SetLocalPosition(rest_ + offset * (strength_ * fade));
}

}  // namespace scenes
