#pragma once
// A magnet zone that pulls props entering it towards its centre, along the ground.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class MagnetItem : public engine::Component {
public:
    static constexpr float kPull = 5;

    engine::Handle<engine::GameObject> centerTrans;

    void OnTriggerEnter(engine::Collider& other) override;
};
