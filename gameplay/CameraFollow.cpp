/*
 * Moves the camera rig each physics step and swaps cameras at tunnel zones. FixedUpdate passes the
 * target's position, with x pinned to 0, to SmoothDamp, and the velocity field carries the motion
 * between steps. The trigger handlers switch both cameras and tell the player in the same call.
 */
#include "gameplay/CameraFollow.h"

#include <algorithm>

#include "gameplay/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

engine::Vector3 CameraFollow::SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                         float smoothTime, float deltaTime) {
    // The floor keeps omega finite when smoothness is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.1 and a 0.02 s step give omega 20, x 0.4 and decay 0.67.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = current - target;
    const engine::Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    engine::Vector3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    if (engine::Vector3::Dot(target - current, result - target) > 0) {
        // With result set to target first, the velocity below becomes zero and the next call
        // starts from rest.
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

void CameraFollow::FixedUpdate() {
    if (!target) return;
    const engine::Vector3 follow = target->transform().position();
    const engine::Vector3 wanted{0, follow.y, follow.z};
    transform().SetPosition(
        SmoothDamp(transform().position(), wanted, velocity, smoothness, engine::Time::fixedDeltaTime()));
}

void CameraFollow::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kTunnelTag)) return;
    if (normalCamera) normalCamera->SetActive(false);
    if (tunnelCamera) tunnelCamera->SetActive(true);
    if (player) player->EnterTunnel();
}

void CameraFollow::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kTunnelTag)) return;
    if (normalCamera) normalCamera->SetActive(true);
    if (tunnelCamera) tunnelCamera->SetActive(false);
    if (player) player->ExitTunnel();
}
