/*
 * Adds a sine lift to the local position recorded at the start, so the movement never drifts.
 */
#include "scenes/Bobbing.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Time.h"

namespace scenes {

void Bobbing::Start() { rest_ = transform().localPosition(); }

void Bobbing::Update() {
    if (!(period > 0)) return;
    time_ += engine::Time::deltaTime();
    // With the defaults, 0.3 s is a quarter of the period and gives the full lift of 0.15.
    const float lift = amplitude * std::sin(2 * std::numbers::pi_v<float> * time_ / period);
    transform().SetLocalPosition(rest_ + engine::Vector3{0, lift, 0});
}

}  // namespace scenes
