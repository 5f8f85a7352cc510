#pragma once
// A marker that rides a countdown ring: flat widgets draw unrotated, so the marker
// stands where the dial's turn (its local z rotation) points, at `radius` from
// `centre` (the ring's position in the marker's parent), measured from the top.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class RingPointer : public engine::Component {
public:
    engine::Handle<engine::GameObject> dial;
    engine::Vector2 centre;
    float radius = 100;

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
