#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletTags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

template <class Hook>
void CallHooks(GameObject& object, Hook hook) {
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->isActiveAndEnabled()) hook(*component);
    }
}

}  // namespace

// Two colliders touching, named by their ids (first < second).
struct ContactTracker::Pair {
    uint64_t firstId = 0;
    uint64_t secondId = 0;
    bool trigger = false;
    Collider* first = nullptr;
    Collider* second = nullptr;
    // While a solid pair lasts by reach alone: the step and the edit count at which the
    // two were last found within reach (step 0: never).
    uint64_t reachStep = 0;
    uint64_t reachEdits = 0;

    Key key() const { return {firstId, secondId, trigger}; }
};

// A manifold's deepest point, for the pair it joins. Point and normal are read from the
// manifold only for the few pairs that start.
struct ContactTracker::Candidate {
    Pair pair;
    const btPersistentManifold* manifold = nullptr;
    int deepest = 0;
    bool swapped = false;  // the manifold's body 0 is the pair's second
    bool penetrating = false;

    Vector3 point() const {
        const btManifoldPoint& contact = manifold->getContactPoint(deepest);
        return FromBullet((contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * btScalar(0.5));
    }
    Vector3 normal() const {  // from second towards first
        const Vector3 normal = FromBullet(manifold->getContactPoint(deepest).m_normalWorldOnB);
        return swapped ? -normal : normal;
    }
};

// What a manifold of the dispatcher gave at the last step, by its index there.
struct ContactTracker::ManifoldMemo {
    const btPersistentManifold* manifold = nullptr;
    bool hasCandidate = false;
    Candidate candidate;
};

struct ContactTracker::Event {
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Handle<Collider> first;
    Handle<Collider> second;
    Vector3 point;
    Vector3 normal;            // from second towards first
    Vector3 relativeVelocity;  // second's minus first's
};

void ContactTracker::EndPairsOf(Collider& collider, bool report) {
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.first != &collider && pair.second != &collider) return false;
        if (report && pair.trigger) {
            Event event;
            event.kind = Event::Kind::TriggerExit;
            event.first = Handle<Collider>(pair.first);
            event.second = Handle<Collider>(pair.second);
            events_.push_back(std::move(event));
        }
        return true;
    });
}

Collider* ContactTracker::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kOwnerBody) return nullptr;
    // A compound shape names the child that touched; a single shape is its one collider.
    const BodyState& body = *static_cast<const Rigidbody*>(object->getUserPointer())->state_;
    if (body.solids.empty()) return nullptr;
    if (!body.compound) return body.solids[0];
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= body.solids.size()) return nullptr;
    return body.solids[static_cast<size_t>(childIndex)];
}

Vector3 ContactTracker::VelocityAt(const Collider& collider, Vector3 point) {
    const Rigidbody* body = collider.attached_;
    if (!body || body->kind_ == BodyKind::Static) return {};
    const btRigidBody& rigid = *body->body_;
    Vector3 linear = body->state_->stepVelocity;
    Vector3 angular = body->state_->stepAngularVelocity;
    if (body->kind_ == BodyKind::Kinematic) {  // its velocity is the one of this step's move
        linear = FromBullet(rigid.getLinearVelocity());
        angular = FromBullet(rigid.getAngularVelocity());
    }
    return linear + Vector3::Cross(angular, point - FromBullet(rigid.getWorldTransform().getOrigin()));
}

void ContactTracker::Bounds(const Collider& collider, btVector3& low, btVector3& high) {
    btTransform pose;
    if (collider.attached_ && !collider.isTrigger_) {
        pose = collider.attached_->body_->getWorldTransform() *
               ToBullet(collider.offsetPosition_, collider.offsetRotation_);
    } else if (collider.object_) {
        pose = collider.object_->getWorldTransform();
    } else {
        pose = ToBullet(collider.offsetPosition_, collider.offsetRotation_);
    }
    collider.shape_->getAabb(pose, low, high);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= reach;
    high += reach;
}

bool ContactTracker::SkippedByStep(const Collider& collider) {
    if (collider.attached_ && !collider.isTrigger_) {
        return collider.attached_->state_->inBullet && ObjectSkippedByStep(*collider.attached_->body_);
    }
    return collider.inBullet_ && ObjectSkippedByStep(*collider.object_);
}

bool ContactTracker::WithinReach(const Collider& a, const Collider& b) {
    btVector3 lowA, highA, lowB, highB;
    Bounds(a, lowA, highA);
    Bounds(b, lowB, highB);
    return TestAabbAgainstAabb2(lowA, highA, lowB, highB);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, uint64_t step, uint64_t& edits) {
    if (reachThreshold_ != gContactBreakingThreshold) {  // a new reach: no pair is known to be within it
        reachThreshold_ = gContactBreakingThreshold;
        ++edits;
    }
    candidates_.clear();
    keys_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    // A manifold is made and changed only when Bullet checks its pair, so one it left
    // alone (same object at the same place, both sides skipped) gives what it gave last
    // step. Only memos of the last step are kept: a manifold freed since and another made
    // at its address had one side checked.
    memos_.resize(static_cast<size_t>(manifolds));
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        ManifoldMemo& memo = memos_[static_cast<size_t>(i)];
        if (memo.manifold == manifold && ObjectSkippedByStep(*manifold->getBody0()) &&
            ObjectSkippedByStep(*manifold->getBody1())) {
            if (memo.hasCandidate) {
                candidates_.push_back(memo.candidate);
                keys_.push_back(memo.candidate.pair.key());
            }
            continue;
        }
        memo.manifold = manifold;
        memo.hasCandidate = false;
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(deepest).getDistance())
                deepest = p;
        }
        const btManifoldPoint& contact = manifold->getContactPoint(deepest);
        Collider* first = ColliderOf(manifold->getBody0(), contact.m_index0);
        Collider* second = ColliderOf(manifold->getBody1(), contact.m_index1);
        if (!first || !second || first == second) continue;
        if (first->attached_ && first->attached_ == second->attached_) continue;
        const bool swapped = first->id_ > second->id_;
        if (swapped) std::swap(first, second);
        Candidate& candidate = candidates_.emplace_back();
        candidate.pair = {first->id_, second->id_, first->isTrigger_ || second->isTrigger_, first, second};
        candidate.manifold = manifold;
        candidate.deepest = deepest;
        candidate.swapped = swapped;
        candidate.penetrating = contact.getDistance() <= 0;
        keys_.push_back(candidate.pair.key());
        memo.hasCandidate = true;
        memo.candidate = candidate;
    }
    // Manifolds keep their order from step to step until one comes or goes, so the
    // order sorted last time mostly holds again: the same keys sort the same way.
    if (keys_ != sortedKeys_) {
        order_.resize(keys_.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
        std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
        std::swap(sortedKeys_, keys_);
    }
    // Several manifolds may join the same two colliders.
    current_.clear();
    for (uint32_t index : order_) {
        const Candidate& candidate = candidates_[index];
        if (!current_.empty() && current_.back()->pair.key() == candidate.pair.key()) {
            current_.back()->penetrating = current_.back()->penetrating || candidate.penetrating;
            continue;
        }
        current_.push_back(&candidates_[index]);
    }

    // Compare with the pairs of the last step. A new pair starts when the two overlap; a
    // known one lasts while Bullet keeps a contact between them.
    auto same = [this] {
        if (pairs_.size() != current_.size()) return false;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].key() != current_[i]->pair.key()) return false;
        }
        return true;
    };
    if (same()) return;  // every pair goes on, none starts or ends
    nextPairs_.clear();
    std::vector<Event>& exits = events_;
    auto exit = [&](const Pair& pair) {
        if (!pair.trigger) {
            // Bullet drops the contact of a compound's child resting exactly on a surface
            // now and then; a solid contact lasts while the two stay within reach. Two that
            // were within reach at the last step, and that neither the step nor an edit
            // has moved since, still are.
            const bool unmoved = pair.reachStep + 1 == step && pair.reachEdits == edits && SkippedByStep(*pair.first) &&
                                 SkippedByStep(*pair.second);
            if (unmoved || WithinReach(*pair.first, *pair.second)) {
                Pair& kept = nextPairs_.emplace_back(pair);
                kept.reachStep = step;
                kept.reachEdits = edits;
            }
            return;
        }
        Event event;
        event.kind = Event::Kind::TriggerExit;
        event.first = Handle<Collider>(pair.first);
        event.second = Handle<Collider>(pair.second);
        exits.push_back(std::move(event));
    };
    auto start = [&](const Candidate& candidate) {
        if (!candidate.penetrating) return;
        nextPairs_.push_back(candidate.pair);
        Event event;
        event.first = Handle<Collider>(candidate.pair.first);
        event.second = Handle<Collider>(candidate.pair.second);
        if (candidate.pair.trigger) {
            event.kind = Event::Kind::TriggerEnter;
            enters_.push_back(std::move(event));
            return;
        }
        event.kind = Event::Kind::CollisionEnter;
        event.point = candidate.point();
        event.normal = candidate.normal();
        event.relativeVelocity =
            VelocityAt(*candidate.pair.second, event.point) - VelocityAt(*candidate.pair.first, event.point);
        collisions_.push_back(std::move(event));
    };
    size_t oldIndex = 0;
    size_t newIndex = 0;
    while (oldIndex < pairs_.size() || newIndex < current_.size()) {
        if (newIndex == current_.size() ||
            (oldIndex < pairs_.size() && pairs_[oldIndex].key() < current_[newIndex]->pair.key())) {
            exit(pairs_[oldIndex++]);
        } else if (oldIndex == pairs_.size() || current_[newIndex]->pair.key() < pairs_[oldIndex].key()) {
            start(*current_[newIndex++]);
        } else {
            nextPairs_.push_back(pairs_[oldIndex]);
            ++oldIndex;
            ++newIndex;
        }
    }
    std::swap(pairs_, nextPairs_);
    for (Event& event : enters_) events_.push_back(std::move(event));
    for (Event& event : collisions_) events_.push_back(std::move(event));
    enters_.clear();
    collisions_.clear();
}

void ContactTracker::Deliver() {
    if (delivering_ || events_.empty()) return;
    delivering_ = true;
    struct Reset {
        ContactTracker& world;
        ~Reset() {
            world.events_.clear();
            world.delivering_ = false;
        }
    } reset{*this};
    // Hooks may add events (exits of colliders they remove); they are delivered in turn.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event event = std::move(events_[i]);
        DeliverOne(event);
    }
}

void ContactTracker::DeliverOne(const Event& event) {
    Collider* first = event.first.get();
    Collider* second = event.second.get();
    if (!first || !second) return;
    auto inWorld = [this](const Collider& collider) {
        return collider.world_ == world_ && !collider.IsDestroyed() && !collider.gameObject().IsDestroyed();
    };
    // Each side: the collider's object, then its body's object when that is another one.
    auto send = [](Collider& receiver, auto hook) {
        GameObject& own = receiver.gameObject();
        CallHooks(own, hook);
        Rigidbody* body = receiver.attached_;
        if (body && &body->gameObject() != &own) CallHooks(body->gameObject(), hook);
    };
    switch (event.kind) {
        case Event::Kind::TriggerEnter:
        case Event::Kind::TriggerExit: {
            Collider& trigger = first->isTrigger_ ? *first : *second;
            Collider& other = &trigger == first ? *second : *first;
            const bool enter = event.kind == Event::Kind::TriggerEnter;
            auto toTrigger = [&](Component& c) { enter ? c.OnTriggerEnter(other) : c.OnTriggerExit(other); };
            auto toOther = [&](Component& c) { enter ? c.OnTriggerEnter(trigger) : c.OnTriggerExit(trigger); };
            // An overlap that starts needs both sides present; one that ends tells whoever is left.
            if (enter ? inWorld(trigger) && inWorld(other) : inWorld(trigger)) send(trigger, toTrigger);
            if (enter ? inWorld(trigger) && inWorld(other) : inWorld(other)) send(other, toOther);
            break;
        }
        case Event::Kind::CollisionEnter: {
            if (inWorld(*first) && inWorld(*second)) {
                const Collision collision{second, second->attached_, event.point, event.normal, event.relativeVelocity};
                send(*first, [&](Component& c) { c.OnCollisionEnter(collision); });
            }
            if (inWorld(*first) && inWorld(*second)) {
                const Collision collision{first, first->attached_, event.point, -event.normal, -event.relativeVelocity};
                send(*second, [&](Component& c) { c.OnCollisionEnter(collision); });
            }
            break;
        }
    }
}

ContactTracker::ContactTracker(const PhysicsWorld& world) : world_(&world) {}

ContactTracker::~ContactTracker() = default;

}  // namespace engine
