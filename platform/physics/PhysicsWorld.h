#pragma once
// The rigid-body simulation of one engine, on Bullet: steps it at every fixed step and
// reports contacts to components. Create one per engine after the engine; the constructor
// adds it to the engine's systems and the destructor removes it, so it must not outlive
// the engine. Rigidbody and Collider components join it by themselves when enabled.
//
// One fixed step (OnFixedStep, after every FixedUpdate):
//   1. transforms written by game code since the last step are taken over: a moved
//      object's body or static collider is placed there (a teleport), a changed scale
//      or parent resizes or re-attaches its colliders;
//   2. the changes made since the last step are applied: bodies and colliders that
//      joined or changed are (re)built, bodies switch kind;
//   3. kinematic bodies take the poses given to MovePosition/MoveRotation;
//   4. Bullet steps once, by exactly the fixed step, without substeps;
//   5. moved dynamic bodies and moved kinematic bodies write their poses back to their
//      transforms (not counted as writes by game code);
//   6. contacts are collected, sorted by collider ids (creation order) and delivered.
//
// Contacts. A trigger overlap starts (OnTriggerEnter) when a trigger collider and another
// collider interpenetrate, at least one of them being on a kinematic or dynamic body
// (static colliders ignore each other, kinematic bodies do meet static triggers). It ends
// (OnTriggerExit) when they are apart again. A solid contact starts (OnCollisionEnter) when
// two solid colliders touch and at least one is on a dynamic body. Each side is told about
// the other: components of the collider's object and, when different, of its body's
// object. Per step, all exits come first, then trigger enters, then collision enters; each
// group in collider-id order, the trigger's side (or the lower id) first. Hooks go to
// enabled components of active objects, after the step and never inside it; what they
// change (destroying, creating, switching kinds, moving) applies from the next step, and
// a contact of an object that left the world meanwhile is skipped.
//
// Leaving and joining. A collider leaves the world when its object is destroyed (at the
// Destroy call) or deactivated, or when the collider is disabled or removed (without its
// body it stays, as a static collider or part of a body further up). Every
// overlap it was part of then ends at once: the remaining side gets OnTriggerExit with the
// leaving collider (still readable; IsDestroyed() may be true), inside the call that made
// it leave, or, when that call is itself inside a contact hook, right after the hooks
// already due. The leaving side gets no exit. A collider that joins (created, activated,
// enabled) in an existing overlap gets OnTriggerEnter after the next step, like any other.
//
// The world keeps each body's simulation state (BodyState) while the body is in it; the
// contacts of step 6 and their delivery are the ContactTracker's.
//
// Determinism: the same objects created in the same order, fed the same inputs, give the
// same poses bit for bit on one machine: a fixed step, no wall clock, a stable order of
// bodies and of contact delivery.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MathTypes.h"

class btCollisionObject;

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;
struct BodyState;

struct PhysicsWorldDef {
    Vector3 gravity{0, -9.81f, 0};
};

class PhysicsWorld : public EngineSystem {
public:
    // Throws std::logic_error when the engine has a world already.
    explicit PhysicsWorld(Engine& engine, const PhysicsWorldDef& def = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of an engine, or null.
    static PhysicsWorld* Of(const Engine& engine);

    Engine& engine() const { return *engine_; }
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);
    uint64_t stepCount() const { return steps_; }
    // Bodies and colliders taking part now.
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

    void OnFixedStep(double stepSeconds) override;
    void OnObjectRemoved(GameObject& object) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;

    // Component registration.
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Forget(Collider& collider);  // freed without hooks
    void ColliderChanged(Collider& collider, bool shape);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Forget(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void RequestMove(Rigidbody& body);
    void Release(Collider& collider);
    void Release(Rigidbody& body);

    // Step phases.
    void TakeOverTransforms();
    void ApplyChanges();
    void ApplyMoves();
    void RecordVelocities();
    void WriteBack();

    void Enqueue(Collider& collider);  // out of Bullet now, placed again at the next step
    void Place(Collider& collider);
    void Detach(Collider& collider);
    void Rebuild(Rigidbody& body);
    void TakeOutOfBullet(Rigidbody& body);
    void TakeOutOfBullet(Collider& collider);
    void Teleport(Rigidbody& body, Vector3 position, Quaternion rotation);
    void MoveTriggers(Rigidbody& body);
    void ColliderMoved(Collider& collider);
    void RebuildShape(Collider& collider, Vector3 scale);
    void ComputeOffset(Collider& collider) const;
    Rigidbody* RegisteredBodyFor(const Collider& collider) const;
    void WakeAround(const btCollisionObject& object);

    Engine* engine_;
    std::unique_ptr<Bullet> bullet_;
    std::unique_ptr<ContactTracker> contacts_;
    Vector3 gravity_;
    uint64_t steps_ = 0;
    uint64_t nextId_ = 0;
    // The engine's transform write count when every body and collider had seen its
    // transform's last change, so taking over transforms has nothing to do.
    static constexpr uint64_t kNotSeen = UINT64_MAX;
    uint64_t transformsSeenAt_ = kNotSeen;
    // Changes to Bullet objects' poses and shapes made outside the simulation: placing,
    // building, teleporting and moving.
    uint64_t edits_ = 0;

    std::vector<std::unique_ptr<BodyState>> states_;  // of the bodies joined
    std::vector<Rigidbody*> bodies_;                  // joined, in joining order
    std::vector<Collider*> colliders_;                // joined, in joining order
    std::vector<Collider*> placeQueue_;               // to be placed at the next step
    std::vector<Rigidbody*> buildQueue_;              // to be (re)built at the next step
    std::vector<Rigidbody*> moves_;                   // MovePosition/MoveRotation pending
};

}  // namespace engine
