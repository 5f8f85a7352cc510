#pragma once
// Simple visual motion: carries its object's world position from `from` to the
// target's world position over `seconds` of game time (eased out), then stays there.
// The motion starts at Start(); a missing target ends it where it is.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;

class TransformTween : public Component {
public:
    Vector3 from;
    bool fromSet = false;  // false: from the object's position at Start()
    Handle<GameObject> target;
    float seconds = 0.8f;

    void SetFrom(Vector3 world) {
        from = world;
        fromSet = true;
    }
    bool finished() const { return finished_; }

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
