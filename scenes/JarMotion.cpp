/*
 * Turns the animator's state and progress into an offset and a scale, computed each frame from the
 * rectangle saved in Start, so errors do not build up.
 */
#include "scenes/JarMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "economy/PiggyBank.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

namespace scenes {

void JarMotion::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        restPosition_ = rect->anchoredPosition();
        restSize_ = rect->sizeDelta();
    }
}

void JarMotion::Update() {
    auto* rect = GetComponent<engine::RectTransform>();
    auto* animator = GetComponent<engine::Animator>();
    if (!rect || !animator) return;
    time_ += engine::Time::deltaTime();
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    constexpr float kPi = std::numbers::pi_v<float>;
    engine::Vector2 position = restPosition_;
    float grow = 1;
    if (animator->IsInState(PiggyBank::kPigFilling) && !animator->stateFinished()) {
        // Half a sine wave: no change at t = 0, 1.12 times the size at t = 0.5, and back to rest
        // at t = 1.
        grow = 1 + swell * std::sin(kPi * t);
    } else if (animator->IsInState(PiggyBank::kPigBreaking)) {
        // The reach grows with t, and the lower limit on the period prevents a division by zero.
        position.x += shakePixels * t * std::sin(2 * kPi * time_ / std::max(shakePeriod, 0.01f));
        grow = 1 + swell * t;
    }
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({restSize_.x * grow, restSize_.y * grow});
}

}  // namespace scenes
