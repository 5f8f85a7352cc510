#pragma once
// The finish line at the end of a level: shows confetti when the vehicle crosses it.
// The vehicle itself starts the next level on the zone's tag.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class Finish : public engine::Component {
public:
    engine::Handle<engine::GameObject> confetti;

    void OnTriggerEnter(engine::Collider& other) override;
};
