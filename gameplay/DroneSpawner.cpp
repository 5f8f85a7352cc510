/*
 * The first entry of the player's collider picks one prop and one flight, then starts a chain of
 * timed drops. SpawnProp re-arms itself after each tick, and StopSpawning breaks the chain by
 * cancelling the pending call.
 */
#include "gameplay/DroneSpawner.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"

void DroneSpawner::OnTriggerEnter(engine::Collider& other) {
    if (activated || !other.CompareTag("Player")) return;
    activated = true;
    // Drawn once per drone, so its drops all use the same template.
    propID = engine::Random::Range(0, static_cast<int>(props.size()));
    const int flight = engine::Random::Range(0, kFlightCount);
    if (droneAnim) droneAnim->SetTrigger(kFlyTriggerPrefix + std::to_string(flight));
    scheduled_ = Invoke([this] { SpawnProp(); }, spawnRate);
}

void DroneSpawner::SpawnProp() {
    ++k;
    if (propID >= 0 && propID < static_cast<int>(props.size()) && spawnPoint) {
        engine::Transform* parent = transform().parent();
        gameObject().engine().Instantiate(props[static_cast<size_t>(propID)], spawnPoint->transform().position(),
                                          engine::Quaternion::Identity(), parent);
    }
    // The handle is replaced on each tick, because StopSpawning must cancel the call that is
    // pending now.
    scheduled_ = Invoke([this] { SpawnProp(); }, spawnRate);
}

void DroneSpawner::StopSpawning() { CancelInvoke(scheduled_); }
