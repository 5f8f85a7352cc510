#pragma once
// A drone over the road that drops props every `spawnRate` seconds once the vehicle
// comes near, until its flight animation ends.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class DroneSpawner : public engine::Component {
public:
    static constexpr const char* kFlyTriggerPrefix = "Fly ";
    static constexpr int kFlightCount = 9;

    std::vector<engine::Template> props;
    engine::Handle<engine::GameObject> spawnPoint;
    engine::Handle<engine::Animator> droneAnim;
    float spawnRate = 0.5f;
    int propID = 0;
    bool activated = false;
    int k = 0;  // props dropped

    void OnTriggerEnter(engine::Collider& other) override;
    void SpawnProp();
    // An animation event of the drone.
    void StopSpawning();

private:
    engine::InvokeHandle scheduled_;
};
