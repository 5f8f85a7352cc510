#pragma once
// Base of the shapes an object takes part in physics with. A collider belongs to the
// nearest Rigidbody on its object or its parents; without one it is static. A trigger
// collider reports overlaps (OnTriggerEnter/Exit) and pushes nothing.
//
// Changes (size, centre, trigger flag, material, the object's scale or parent) reach
// the simulation at the next physics step.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Surface values of a collider. Bullet combines two touching surfaces by multiplying
// their frictions and their bouncinesses. A body made of several colliders takes the
// values of its first (oldest) solid collider.
struct ColliderMaterial {
    float friction = 0.5f;
    float bounciness = 0;
};

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    const ColliderMaterial& material() const { return material_; }
    void SetMaterial(const ColliderMaterial& material);

    // The body this collider is part of (the nearest enabled Rigidbody on its object or
    // its parents), or null when it is static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider(Vector3 center, bool isTrigger, const ColliderMaterial& material);
    Collider(const Collider& other);

    // Shape in the collider's own frame, sized for the object's world scale (absolute).
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    // Subclasses call this when a value that BuildShape reads changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    Vector3 center_;
    bool isTrigger_ = false;
    ColliderMaterial material_;

    // Simulation state, kept by the world while this collider is in it.
    PhysicsWorld* world_ = nullptr;  // set while registered
    uint64_t id_ = 0;                // stable order of contacts; kept across leave and rejoin
    Rigidbody* attached_ = nullptr;  // body holding this collider (solid) or carrying it (trigger)
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own Bullet object: static solids and triggers
    Vector3 builtScale_;
    bool shapeDirty_ = true;
    Vector3 offsetPosition_;  // pose in the body's frame (attached) or in the world
    Quaternion offsetRotation_;
    unsigned observedChanges_ = 0;  // the object's Transform::changeCount() last seen
    bool inBullet_ = false;         // object_ is in the Bullet world
    bool resolvePending_ = false;   // to be (re)placed at the next step
};

}  // namespace engine
