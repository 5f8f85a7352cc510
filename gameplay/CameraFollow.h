#pragma once
// The camera rig: follows the vehicle along the road's centre line with critically
// damped smoothing, and switches to the tunnel camera inside tunnel zones.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class Player;

class CameraFollow : public engine::Component {
public:
    static constexpr const char* kTunnelTag = "Tunnel";

    float smoothness = 0.1f;
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::GameObject> normalCamera;
    engine::Handle<engine::GameObject> tunnelCamera;
    engine::Handle<Player> player;
    engine::Vector3 velocity;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Moves current towards target like a critically damped spring reaching it in about
    // smoothTime; velocity carries the state from call to call.
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                      float smoothTime, float deltaTime);
};
