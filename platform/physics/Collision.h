#pragma once
// What OnCollisionEnter tells a component about a new solid contact: the other side and
// how they met. Valid during the hook only.
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/physics/Collider.h"

namespace engine {

class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other side's collider
    Rigidbody* rigidbody = nullptr;  // the body it belongs to; null when it is static
    Vector3 point;                   // where they touch, in world space
    Vector3 normal;                  // unit, from the other side towards this one
    // The other side's velocity minus this side's, at the point, just before the step
    // that brought them together (the speed of the impact).
    Vector3 relativeVelocity;

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

}  // namespace engine
