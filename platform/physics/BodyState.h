#pragma once
// What the physics world keeps about one Rigidbody while the body is in it: its colliders,
// its place in Bullet, the changes and moves waiting for the next step, and what the last
// step left. Made when the body joins and dropped when it leaves; physics sources only.
#include <vector>

#include "platform/engine/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;

struct BodyState {
    explicit BodyState(Rigidbody& owner) : body(&owner) {}

    Rigidbody* body;
    std::vector<Collider*> solids;    // in id order; index = child of the compound shape
    std::vector<Collider*> triggers;  // carried along with the body
    bool compound = false;
    bool inBullet = false;
    bool dirty = false;          // to be (re)built at the next step
    bool resolveSubtree = true;  // to take over the colliders below it at the next step
    bool fresh = true;           // takes its pose from the transform at the next build
    bool movedThisStep = false;
    bool wasActive = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool moveHasPosition = false;
    bool moveHasRotation = false;
    unsigned observedChanges = 0;  // the transform's changeCount() last seen
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 stepVelocity;  // velocities just before the step, for contacts
    Vector3 stepAngularVelocity;
};

}  // namespace engine
