#pragma once
// The contacts of one physics world: after each step, which pairs of colliders touch
// (from Bullet's manifolds, sorted by collider ids), which pairs started and ended, and
// the delivery of the enter and exit hooks. The rules are the physics world's (see
// PhysicsWorld.h); physics sources only.
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/MathTypes.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;

class ContactTracker {
public:
    explicit ContactTracker(const PhysicsWorld& world);
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // Compares this step's manifolds with the pairs touching so far and queues the
    // hooks due. `step` is the world's step count after the step; `edits` its count of
    // changes made outside the simulation (a new contact reach counts as one).
    void Collect(btCollisionDispatcher& dispatcher, uint64_t step, uint64_t& edits);
    // Drops every pair of a collider that leaves; with `report` the other sides of its
    // trigger overlaps are told at the next delivery.
    void EndPairsOf(Collider& collider, bool report);
    // Calls the hooks due, in order; hooks that end more pairs are delivered in turn.
    // Inside a delivery (or while held) this does nothing.
    void Deliver();
    // Holds deliveries (true) or lets them go again; returns whether they were held.
    bool Hold(bool hold) { return std::exchange(delivering_, hold); }

private:
    using Key = std::tuple<uint64_t, uint64_t, bool>;  // a pair: first id, second id, trigger
    struct Pair;
    struct Candidate;
    struct ManifoldMemo;
    struct Event;

    void DeliverOne(const Event& event);
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Vector3 VelocityAt(const Collider& collider, Vector3 point);
    static void Bounds(const Collider& collider, btVector3& low, btVector3& high);
    static bool WithinReach(const Collider& a, const Collider& b);
    static bool SkippedByStep(const Collider& collider);  // its Bullet object did not move in the step

    const PhysicsWorld* world_;
    float reachThreshold_ = 0;  // Bullet's contact breaking threshold at the last step
    std::vector<Pair> pairs_;   // touching now, sorted by ids
    std::vector<Pair> nextPairs_;
    std::vector<ManifoldMemo> memos_;
    std::vector<Candidate> candidates_;  // this step's, in manifold order
    std::vector<Key> keys_;              // their pairs' keys
    std::vector<Key> sortedKeys_;        // the keys order_ was sorted for
    std::vector<uint32_t> order_;        // candidates by key
    std::vector<Candidate*> current_;    // sorted, one per pair
    std::vector<Event> events_;          // due for delivery
    std::vector<Event> enters_;
    std::vector<Event> collisions_;
    bool delivering_ = false;
};

}  // namespace engine
