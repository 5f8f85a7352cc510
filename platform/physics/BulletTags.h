#pragma once
// What the physics world writes into its Bullet objects' user fields, and what that tells
// after a step; physics sources only.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

// What a Bullet object's user pointer points at (its user index).
inline constexpr int kOwnerBody = 1;      // a Rigidbody
inline constexpr int kOwnerCollider = 2;  // a Collider: static solids and triggers

// A body's second user index: whether it was active as the step began. Collider objects
// keep Bullet's -1: they are static or kinematic, so no step puts them to sleep.
inline constexpr int kIdleAtStep = 0;
inline constexpr int kActiveAtStep = 1;

// Bullet skipped the object in this step's collision pass (it sleeps, or is static, and
// did so when the step began), so manifolds between two such objects are as they were.
inline bool ObjectSkippedByStep(const btCollisionObject& object) {
    return !object.isActive() && object.getUserIndex2() != kActiveAtStep;
}

}  // namespace engine
