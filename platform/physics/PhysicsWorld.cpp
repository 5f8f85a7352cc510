#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Collision filter groups. Bullet's defaults put static and kinematic objects in one group
// that ignores itself, so a kinematic body would never meet a static trigger; these keep
// them apart and let each kind meet exactly what can touch or report.
constexpr int kGroupStatic = 1 << 0;
constexpr int kGroupKinematic = 1 << 1;
constexpr int kGroupDynamic = 1 << 2;
constexpr int kGroupStaticTrigger = 1 << 3;
constexpr int kGroupBodyTrigger = 1 << 4;  // a trigger carried by a kinematic or dynamic body
constexpr int kGroupAll = kGroupStatic | kGroupKinematic | kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;

int MaskOf(int group) {
    switch (group) {
        case kGroupStatic: return kGroupDynamic | kGroupBodyTrigger;
        case kGroupKinematic: return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
        case kGroupStaticTrigger: return kGroupKinematic | kGroupDynamic | kGroupBodyTrigger;
        default: return kGroupAll;
    }
}

// What a Bullet object's user pointer points at.
constexpr int kOwnerBody = 1;
constexpr int kOwnerCollider = 2;

// A body's second user index: whether it was active as the step began. Collider objects
// keep Bullet's -1: they are static or kinematic, so no step puts them to sleep.
constexpr int kIdleAtStep = 0;
constexpr int kActiveAtStep = 1;

// Bullet skipped the object in this step's collision pass (it sleeps, or is static, and
// did so when the step began), so manifolds between two such objects are as they were.
bool ObjectSkippedByStep(const btCollisionObject& object) {
    return !object.isActive() && object.getUserIndex2() != kActiveAtStep;
}

std::vector<std::pair<const Engine*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const Engine*, PhysicsWorld*>> worlds;
    return worlds;
}

Vector3 Absolute(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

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

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// Two colliders touching, named by their ids (first < second).
struct PhysicsWorld::Pair {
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
struct PhysicsWorld::Candidate {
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
struct PhysicsWorld::ManifoldMemo {
    const btPersistentManifold* manifold = nullptr;
    bool hasCandidate = false;
    Candidate candidate;
};

struct PhysicsWorld::Event {
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Handle<Collider> first;
    Handle<Collider> second;
    Vector3 point;
    Vector3 normal;            // from second towards first
    Vector3 relativeVelocity;  // second's minus first's
};

// --- life ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsWorldDef& def)
    : engine_(&engine), bullet_(std::make_unique<Bullet>()), gravity_(def.gravity) {
    if (Of(engine)) throw std::logic_error("PhysicsWorld: this engine has a physics world already");
    bullet_->world.setGravity(ToBullet(gravity_));
    Registry().emplace_back(&engine, this);
    engine.AddSystem(*this);
    // Components enabled before the world existed join now.
    for (Rigidbody* body : engine.FindObjectsOfType<Rigidbody>()) {
        if (body->isActiveAndEnabled()) Join(*body);
    }
    for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (collider->isActiveAndEnabled()) Join(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    engine_->RemoveSystem(*this);
    for (Collider* collider : colliders_) {
        TakeOutOfBullet(*collider);
        collider->world_ = nullptr;
        collider->attached_ = nullptr;
        collider->resolvePending_ = false;
        collider->id_ = 0;  // a later world numbers it afresh
    }
    for (Rigidbody* body : bodies_) {
        TakeOutOfBullet(*body);
        body->world_ = nullptr;
        body->solids_.clear();
        body->triggers_.clear();
        body->dirty_ = false;
    }
    auto& worlds = Registry();
    std::erase_if(worlds, [this](const auto& entry) { return entry.second == this; });
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    for (const auto& [owner, world] : Registry()) {
        if (owner == &engine) return world;
    }
    return nullptr;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBullet(gravity));
    for (Rigidbody* body : bodies_) {
        if (!body->inBullet_ || body->kind_ != BodyKind::Dynamic || !body->useGravity_) continue;
        body->body_->setGravity(ToBullet(gravity));
        body->body_->activate(true);
    }
}

// --- registration ----------------------------------------------------------------------

void PhysicsWorld::Join(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    if (collider.id_ == 0) collider.id_ = ++nextId_;
    colliders_.push_back(&collider);
    collider.observedChanges_ = collider.transform().changeCount();
    Enqueue(collider);
}

void PhysicsWorld::Leave(Collider& collider) {
    if (collider.world_ != this) return;
    EndPairsOf(collider, true);
    Release(collider);
    Deliver();
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider.world_ != this) return;
    EndPairsOf(collider, false);
    Release(collider);
}

void PhysicsWorld::Release(Collider& collider) {
    Detach(collider);
    TakeOutOfBullet(collider);
    if (collider.resolvePending_) EraseValue(placeQueue_, &collider);
    collider.resolvePending_ = false;
    EraseValue(colliders_, &collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool shape) {
    if (collider.world_ != this) return;
    if (shape) collider.shapeDirty_ = true;
    Enqueue(collider);
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (body.world_) return;
    for (const auto& component : body.gameObject().components()) {
        auto* other = dynamic_cast<Rigidbody*>(component.get());
        if (other && other != &body && other->world_ == this) {
            Console::Warning("object \"" + body.gameObject().name + "\" has a Rigidbody already; the second one is ignored");
            return;
        }
    }
    body.world_ = this;
    bodies_.push_back(&body);
    if (body.joinedBefore_) {
        body.body_->setLinearVelocity(btVector3(0, 0, 0));
        body.body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    body.joinedBefore_ = true;
    body.fresh_ = true;
    body.resolveSubtree_ = true;
    body.observedChanges_ = body.transform().changeCount();
    BodyChanged(body);
}

void PhysicsWorld::Leave(Rigidbody& body) {
    if (body.world_ != this) return;
    Release(body);
}

void PhysicsWorld::Forget(Rigidbody& body) {
    if (body.world_ != this) return;
    Release(body);
}

void PhysicsWorld::Release(Rigidbody& body) {
    TakeOutOfBullet(body);
    // Its colliders stay in the world; they find their place again at the next step.
    auto requeue = [this](Collider* collider) {
        collider->attached_ = nullptr;
        TakeOutOfBullet(*collider);
        if (!collider->resolvePending_) {
            collider->resolvePending_ = true;
            placeQueue_.push_back(collider);
        }
    };
    for (Collider* collider : body.solids_) requeue(collider);
    for (Collider* collider : body.triggers_) requeue(collider);
    body.solids_.clear();
    body.triggers_.clear();
    if (body.dirty_) EraseValue(buildQueue_, &body);
    body.dirty_ = false;
    body.resolveSubtree_ = false;
    EraseValue(moves_, &body);
    body.moveHasPosition_ = body.moveHasRotation_ = false;
    body.movedThisStep_ = false;
    EraseValue(bodies_, &body);
    body.world_ = nullptr;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body.world_ != this) return;
    TakeOutOfBullet(body);
    if (!body.dirty_) {
        body.dirty_ = true;
        buildQueue_.push_back(&body);
    }
}

void PhysicsWorld::RequestMove(Rigidbody& body) {
    if (body.world_ != this) return;
    if (std::find(moves_.begin(), moves_.end(), &body) == moves_.end()) moves_.push_back(&body);
}

void PhysicsWorld::OnObjectRemoved(GameObject& object) {
    // Hold the exits until all of the object's colliders are out.
    const bool wasDelivering = std::exchange(delivering_, true);
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->world_ == this) {
            EndPairsOf(*collider, true);
            Release(*collider);
        }
    }
    for (const auto& component : object.components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->world_ == this) Release(*body);
    }
    delivering_ = wasDelivering;
    Deliver();
}

void PhysicsWorld::EndPairsOf(Collider& collider, bool report) {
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

// --- placing colliders and building bodies ---------------------------------------------

void PhysicsWorld::Enqueue(Collider& collider) {
    Detach(collider);
    if (!collider.resolvePending_) {
        collider.resolvePending_ = true;
        placeQueue_.push_back(&collider);
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    TakeOutOfBullet(collider);
    Rigidbody* body = collider.attached_;
    if (!body) return;
    collider.attached_ = nullptr;
    EraseValue(body->solids_, &collider);
    EraseValue(body->triggers_, &collider);
    BodyChanged(*body);
}

void PhysicsWorld::TakeOutOfBullet(Rigidbody& body) {
    if (body.inBullet_) {
        WakeAround(*body.body_);
        bullet_->world.removeRigidBody(body.body_.get());
        body.inBullet_ = false;
    }
    for (Collider* trigger : body.triggers_) TakeOutOfBullet(*trigger);
}

void PhysicsWorld::TakeOutOfBullet(Collider& collider) {
    if (!collider.inBullet_) return;
    if (!collider.isTrigger_) WakeAround(*collider.object_);
    bullet_->world.removeCollisionObject(collider.object_.get());
    collider.inBullet_ = false;
}

Rigidbody* PhysicsWorld::RegisteredBodyFor(const Collider& collider) const {
    for (const Transform* up = &collider.transform(); up; up = up->parent()) {
        for (const auto& component : up->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::ComputeOffset(Collider& collider) const {
    const Transform& own = collider.transform();
    const Rigidbody* body = collider.attached_;
    if (!body) {
        collider.offsetPosition_ = own.TransformPoint(collider.center_);
        collider.offsetRotation_ = own.rotation();
    } else if (&body->gameObject() == &collider.gameObject()) {
        collider.offsetPosition_ = Vector3::Scale(own.lossyScale(), collider.center_);
        collider.offsetRotation_ = Quaternion::Identity();
    } else {
        const Transform& frame = body->transform();
        const Quaternion toBody = frame.rotation().Inverse();
        collider.offsetPosition_ = toBody * (own.TransformPoint(collider.center_) - frame.position());
        collider.offsetRotation_ = toBody * own.rotation();
    }
}

void PhysicsWorld::RebuildShape(Collider& collider, Vector3 scale) {
    // Nothing in Bullet refers to the old shape: the collider is detached.
    collider.shape_ = collider.BuildShape(scale);
    collider.builtScale_ = scale;
    collider.shapeDirty_ = false;
}

void PhysicsWorld::Place(Collider& collider) {
    ++edits_;
    const Vector3 scale = Absolute(collider.transform().lossyScale());
    if (collider.shapeDirty_ || !collider.shape_ || scale != collider.builtScale_) RebuildShape(collider, scale);
    Rigidbody* body = RegisteredBodyFor(collider);
    collider.attached_ = body;
    ComputeOffset(collider);
    collider.observedChanges_ = collider.transform().changeCount();
    if (body) {
        (collider.isTrigger_ ? body->triggers_ : body->solids_).push_back(&collider);
        BodyChanged(*body);
        return;
    }
    // A static collider is an object of its own.
    collider.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setWorldTransform(ToBullet(collider.offsetPosition_, collider.offsetRotation_));
    object.setFriction(collider.material_.friction);
    object.setRestitution(collider.material_.bounciness);
    object.setUserPointer(&collider);
    object.setUserIndex(kOwnerCollider);
    const int group = collider.isTrigger_ ? kGroupStaticTrigger : kGroupStatic;
    bullet_->world.addCollisionObject(&object, group, MaskOf(group));
    object.forceActivationState(ISLAND_SLEEPING);
    collider.inBullet_ = true;
    if (!collider.isTrigger_) WakeAround(object);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    ++edits_;
    TakeOutOfBullet(body);
    btRigidBody& rigid = *body.body_;
    auto byId = [](const Collider* a, const Collider* b) { return a->id_ < b->id_; };
    std::sort(body.solids_.begin(), body.solids_.end(), byId);
    std::sort(body.triggers_.begin(), body.triggers_.end(), byId);

    // One collider in the body's own frame is used as it is; anything else is a compound.
    std::unique_ptr<btCollisionShape> ownShape;
    btCollisionShape* shape = nullptr;
    const bool single = body.solids_.size() == 1 && body.solids_[0]->offsetPosition_ == Vector3::Zero() &&
                        body.solids_[0]->offsetRotation_ == Quaternion::Identity();
    if (single) {
        shape = body.solids_[0]->shape_.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids_.size()));
        for (Collider* collider : body.solids_) {
            compound->addChildShape(ToBullet(collider->offsetPosition_, collider->offsetRotation_), collider->shape_.get());
        }
        shape = compound.get();
        ownShape = std::move(compound);
    }
    rigid.setCollisionShape(shape);
    body.ownShape_ = std::move(ownShape);
    body.compound_ = !single;
    body.ApplyMassAndKind();

    const ColliderMaterial material = body.solids_.empty() ? ColliderMaterial{} : body.solids_[0]->material_;
    rigid.setFriction(material.friction);
    rigid.setRestitution(material.bounciness);
    const int gravityFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(body.useGravity_ ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);

    if (body.fresh_) {
        const Transform& transform = body.transform();
        body.lastPosition_ = transform.position();
        body.lastRotation_ = transform.rotation();
        const btTransform pose = ToBullet(body.lastPosition_, body.lastRotation_);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        body.fresh_ = false;
    }
    rigid.setUserPointer(&body);
    rigid.setUserIndex(kOwnerBody);

    int group = kGroupDynamic;
    if (body.kind_ == BodyKind::Static) group = kGroupStatic;
    if (body.kind_ == BodyKind::Kinematic) group = kGroupKinematic;
    bullet_->world.addRigidBody(&rigid, group, body.solids_.empty() ? 0 : MaskOf(group));
    const bool moving = body.kind_ == BodyKind::Dynamic && body.useGravity_;
    rigid.setGravity(moving ? ToBullet(gravity_) : btVector3(0, 0, 0));
    if (body.kind_ == BodyKind::Kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.kind_ == BodyKind::Dynamic) {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    body.inBullet_ = true;
    if (body.kind_ == BodyKind::Static) WakeAround(rigid);

    // Triggers ride along as objects of their own that ignore their body.
    const bool staticTriggers = body.kind_ == BodyKind::Static;
    for (Collider* trigger : body.triggers_) {
        trigger->object_ = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *trigger->object_;
        object.setCollisionShape(trigger->shape_.get());
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 (staticTriggers ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
        object.setWorldTransform(rigid.getWorldTransform() * ToBullet(trigger->offsetPosition_, trigger->offsetRotation_));
        object.setUserPointer(trigger);
        object.setUserIndex(kOwnerCollider);
        object.setIgnoreCollisionCheck(&rigid, true);
    }
    for (size_t i = 0; i < body.triggers_.size(); ++i) {
        for (size_t j = i + 1; j < body.triggers_.size(); ++j) {
            body.triggers_[i]->object_->setIgnoreCollisionCheck(body.triggers_[j]->object_.get(), true);
        }
    }
    for (Collider* trigger : body.triggers_) {
        const int triggerGroup = staticTriggers ? kGroupStaticTrigger : kGroupBodyTrigger;
        bullet_->world.addCollisionObject(trigger->object_.get(), triggerGroup, MaskOf(triggerGroup));
        trigger->object_->forceActivationState(staticTriggers ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        trigger->inBullet_ = true;
    }

    body.observedChanges_ = body.transform().changeCount();
    for (Collider* collider : body.solids_) collider->observedChanges_ = collider->transform().changeCount();
    for (Collider* collider : body.triggers_) collider->observedChanges_ = collider->transform().changeCount();
}

// --- the step --------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(double stepSeconds) {
    TakeOverTransforms();
    ApplyChanges();
    ApplyMoves();
    RecordVelocities();
    const btScalar step = static_cast<btScalar>(stepSeconds);
    bullet_->world.stepSimulation(step, 0, step);
    ++steps_;
    WriteBack();
    CollectContacts();
    Deliver();
}

void PhysicsWorld::TakeOverTransforms() {
    if (transformsSeenAt_ == engine_->transformWriteCount()) return;  // nothing written since
    for (Rigidbody* body : bodies_) {
        const Transform& transform = body->transform();
        if (transform.changeCount() == body->observedChanges_) continue;
        body->observedChanges_ = transform.changeCount();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        if (position != body->lastPosition_ || rotation != body->lastRotation_) Teleport(*body, position, rotation);
    }
    for (Collider* collider : colliders_) {
        const Transform& transform = collider->transform();
        if (transform.changeCount() == collider->observedChanges_) continue;
        collider->observedChanges_ = transform.changeCount();
        ColliderMoved(*collider);
    }
}

void PhysicsWorld::Teleport(Rigidbody& body, Vector3 position, Quaternion rotation) {
    ++edits_;
    body.lastPosition_ = position;
    body.lastRotation_ = rotation;
    if (!body.inBullet_) {
        body.fresh_ = true;  // the build takes the transform's pose
        return;
    }
    btRigidBody& rigid = *body.body_;
    const btTransform pose = ToBullet(position, rotation);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    if (body.kind_ == BodyKind::Dynamic) rigid.activate(true);
    if (body.kind_ == BodyKind::Static) {
        bullet_->world.updateSingleAabb(&rigid);
        WakeAround(rigid);
    }
    MoveTriggers(body);
}

void PhysicsWorld::ColliderMoved(Collider& collider) {
    ++edits_;
    if (collider.resolvePending_) return;  // placed afresh at this step anyway
    const Vector3 scale = Absolute(collider.transform().lossyScale());
    if (scale != collider.builtScale_) {
        collider.shapeDirty_ = true;
        Enqueue(collider);
        return;
    }
    if (RegisteredBodyFor(collider) != collider.attached_) {
        Enqueue(collider);  // moved under another body, or out from under one
        return;
    }
    const Vector3 oldPosition = collider.offsetPosition_;
    const Quaternion oldRotation = collider.offsetRotation_;
    ComputeOffset(collider);
    if (collider.offsetPosition_ == oldPosition && collider.offsetRotation_ == oldRotation) return;
    if (!collider.attached_) {
        if (collider.inBullet_) {
            if (!collider.isTrigger_) WakeAround(*collider.object_);
            collider.object_->setWorldTransform(ToBullet(collider.offsetPosition_, collider.offsetRotation_));
            bullet_->world.updateSingleAabb(collider.object_.get());
            if (!collider.isTrigger_) WakeAround(*collider.object_);
        }
    } else if (collider.isTrigger_) {
        if (collider.inBullet_ && collider.attached_->inBullet_) {
            collider.object_->setWorldTransform(collider.attached_->body_->getWorldTransform() *
                                                ToBullet(collider.offsetPosition_, collider.offsetRotation_));
        }
    } else {
        Enqueue(collider);  // its place in the body's compound shape changed
    }
}

void PhysicsWorld::ApplyChanges() {
    // A body that joined takes over the colliders below it.
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        Rigidbody* body = buildQueue_[i];
        if (!body->resolveSubtree_) continue;
        body->resolveSubtree_ = false;
        for (Collider* collider : body->gameObject().GetComponentsInChildren<Collider>()) {
            if (collider->world_ == this && RegisteredBodyFor(*collider) != collider->attached_) Enqueue(*collider);
        }
    }
    for (size_t i = 0; i < placeQueue_.size(); ++i) {
        Collider* collider = placeQueue_[i];
        collider->resolvePending_ = false;
        Place(*collider);
    }
    placeQueue_.clear();
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        Rigidbody* body = buildQueue_[i];
        body->dirty_ = false;
        Rebuild(*body);
    }
    buildQueue_.clear();
}

void PhysicsWorld::ApplyMoves() {
    for (Rigidbody* body : moves_) {
        // Kinematic bodies never sleep and dynamic ones are woken, so the step tells of
        // their moves; a static body moves unseen.
        if (body->kind_ == BodyKind::Static) ++edits_;
        btRigidBody& rigid = *body->body_;
        btTransform pose = rigid.getWorldTransform();
        if (body->moveHasPosition_) pose.setOrigin(ToBullet(body->movePosition_));
        if (body->moveHasRotation_) pose.setRotation(ToBullet(body->moveRotation_));
        body->moveHasPosition_ = body->moveHasRotation_ = false;
        rigid.setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the start of the sweep, so Bullet
        // gives it the velocity that carries it there and it pushes what is in the way.
        if (body->kind_ != BodyKind::Kinematic) rigid.setInterpolationWorldTransform(pose);
        if (body->kind_ == BodyKind::Dynamic) rigid.activate(true);
        if (body->kind_ == BodyKind::Static) bullet_->world.updateSingleAabb(&rigid);
        body->movedThisStep_ = true;
        MoveTriggers(*body);
    }
    moves_.clear();
}

void PhysicsWorld::MoveTriggers(Rigidbody& body) {
    const btTransform& pose = body.body_->getWorldTransform();
    for (Collider* trigger : body.triggers_) {
        if (trigger->inBullet_) trigger->object_->setWorldTransform(pose * ToBullet(trigger->offsetPosition_, trigger->offsetRotation_));
    }
}

void PhysicsWorld::RecordVelocities() {
    for (Rigidbody* body : bodies_) {
        btRigidBody& rigid = *body->body_;
        const bool active = rigid.isActive();
        rigid.setUserIndex2(active ? kActiveAtStep : kIdleAtStep);
        if (body->kind_ != BodyKind::Dynamic) continue;
        body->wasActive_ = active;
        body->stepVelocity_ = FromBullet(rigid.getLinearVelocity());
        body->stepAngularVelocity_ = FromBullet(rigid.getAngularVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    // Every body and collider has seen its transform now; the writes below keep that
    // unless they reach into child objects, which may hold bodies or colliders of
    // their own.
    bool seen = true;
    for (Rigidbody* body : bodies_) {
        const btRigidBody& rigid = *body->body_;
        // A body that fell asleep in this step still moved in it.
        const bool moved = body->kind_ == BodyKind::Dynamic ? body->wasActive_ || rigid.isActive() : body->movedThisStep_;
        body->movedThisStep_ = false;
        if (!moved) continue;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        body->lastPosition_ = transform.position();
        body->lastRotation_ = transform.rotation();
        body->observedChanges_ = transform.changeCount();
        for (Collider* collider : body->solids_) collider->observedChanges_ = collider->transform().changeCount();
        for (Collider* collider : body->triggers_) collider->observedChanges_ = collider->transform().changeCount();
        if (!body->triggers_.empty()) MoveTriggers(*body);
        if (!transform.children().empty()) seen = false;
    }
    transformsSeenAt_ = seen ? engine_->transformWriteCount() : kNotSeen;
}

// --- contacts --------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kOwnerBody) return nullptr;
    // A compound shape names the child that touched; a single shape is its one collider.
    const Rigidbody& body = *static_cast<const Rigidbody*>(object->getUserPointer());
    if (body.solids_.empty()) return nullptr;
    if (!body.compound_) return body.solids_[0];
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= body.solids_.size()) return nullptr;
    return body.solids_[static_cast<size_t>(childIndex)];
}

Vector3 PhysicsWorld::VelocityAt(const Collider& collider, Vector3 point) const {
    const Rigidbody* body = collider.attached_;
    if (!body || body->kind_ == BodyKind::Static) return {};
    const btRigidBody& rigid = *body->body_;
    Vector3 linear = body->stepVelocity_;
    Vector3 angular = body->stepAngularVelocity_;
    if (body->kind_ == BodyKind::Kinematic) {  // its velocity is the one of this step's move
        linear = FromBullet(rigid.getLinearVelocity());
        angular = FromBullet(rigid.getAngularVelocity());
    }
    return linear + Vector3::Cross(angular, point - FromBullet(rigid.getWorldTransform().getOrigin()));
}

void PhysicsWorld::Bounds(const Collider& collider, btVector3& low, btVector3& high) const {
    btTransform pose;
    if (collider.attached_ && !collider.isTrigger_) {
        pose = collider.attached_->body_->getWorldTransform() * ToBullet(collider.offsetPosition_, collider.offsetRotation_);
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

bool PhysicsWorld::SkippedByStep(const Collider& collider) {
    if (collider.attached_ && !collider.isTrigger_) {
        return collider.attached_->inBullet_ && ObjectSkippedByStep(*collider.attached_->body_);
    }
    return collider.inBullet_ && ObjectSkippedByStep(*collider.object_);
}

bool PhysicsWorld::WithinReach(const Collider& a, const Collider& b) const {
    btVector3 lowA, highA, lowB, highB;
    Bounds(a, lowA, highA);
    Bounds(b, lowB, highB);
    return TestAabbAgainstAabb2(lowA, highA, lowB, highB);
}

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    // Bullet leaves sleeping bodies be when what they rest on goes, comes or moves.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == kOwnerBody && !other->isStaticOrKinematicObject()) other->activate(true);
            return true;
        }
    } waker;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    bullet_->broadphase.aabbTest(low - reach, high + reach, waker);
}

void PhysicsWorld::CollectContacts() {
    if (reachThreshold_ != gContactBreakingThreshold) {  // a new reach: no pair is known to be within it
        reachThreshold_ = gContactBreakingThreshold;
        ++edits_;
    }
    candidates_.clear();
    keys_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    // A manifold is made and changed only when Bullet checks its pair, so one it left
    // alone (same object at the same place, both sides skipped) gives what it gave last
    // step. Only memos of the last step are kept: a manifold freed since and another made
    // at its address had one side checked.
    memos_.resize(static_cast<size_t>(manifolds));
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        ManifoldMemo& memo = memos_[static_cast<size_t>(i)];
        if (memo.manifold == manifold && ObjectSkippedByStep(*manifold->getBody0()) && ObjectSkippedByStep(*manifold->getBody1())) {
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
            if (manifold->getContactPoint(p).getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = p;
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
            const bool unmoved = pair.reachStep + 1 == steps_ && pair.reachEdits == edits_ &&
                                 SkippedByStep(*pair.first) && SkippedByStep(*pair.second);
            if (unmoved || WithinReach(*pair.first, *pair.second)) {
                Pair& kept = nextPairs_.emplace_back(pair);
                kept.reachStep = steps_;
                kept.reachEdits = edits_;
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
        event.relativeVelocity = VelocityAt(*candidate.pair.second, event.point) - VelocityAt(*candidate.pair.first, event.point);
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

void PhysicsWorld::Deliver() {
    if (delivering_ || events_.empty()) return;
    delivering_ = true;
    struct Reset {
        PhysicsWorld& world;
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

void PhysicsWorld::DeliverOne(const Event& event) {
    Collider* first = event.first.get();
    Collider* second = event.second.get();
    if (!first || !second) return;
    auto inWorld = [this](const Collider& collider) {
        return collider.world_ == this && !collider.IsDestroyed() && !collider.gameObject().IsDestroyed();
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

}  // namespace engine
