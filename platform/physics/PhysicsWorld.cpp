/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet world, advances it once per fixed
 * step and writes the resulting poses back to the transforms. Changes take an object out of Bullet
 * at once and queue it; the next step first places queued colliders, which may queue bodies, and
 * then rebuilds queued bodies. A collider with a registered body at or above it joins that body's
 * shape, or rides along as a trigger; without one it becomes a static object. Remembered transform
 * change counts separate writes from outside from the world's own. Contacts are collected and
 * hooks delivered last, after the write-back.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletTags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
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

// Bullet pairs two objects only if each one's mask contains the other's group, so these masks must
// stay symmetric. Static has mask 4|16 = 20: dynamic (4) passes, kinematic (2) does not, and
// kinematic's mask 4|8|16 = 28 leaves out static (1) in turn.
int MaskOf(int group) {
    switch (group) {
        case kGroupStatic:
            return kGroupDynamic | kGroupBodyTrigger;
        case kGroupKinematic:
            return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
        case kGroupStaticTrigger:
            return kGroupKinematic | kGroupDynamic | kGroupBodyTrigger;
        default:
            return kGroupAll;
    }
}

std::vector<std::pair<const Engine*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const Engine*, PhysicsWorld*>> worlds;
    return worlds;
}

Vector3 Absolute(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Erases each occurrence and keeps the order of the rest; a value that is not in the list changes
// nothing. Detach and Release call it without knowing whether the value is there.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms,
// several megabytes touched at construction; a level peaks at about 300 manifolds.
// Beyond the pools Bullet takes memory from the heap, with the same results.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// The order of the members matters: the world is built last from the parts above it and, since
// destruction runs in reverse, goes first while they still exist.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// --- life ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsWorldDef& def)
    : engine_(&engine),
      bullet_(std::make_unique<Bullet>()),
      contacts_(std::make_unique<ContactTracker>(*this)),
      gravity_(def.gravity) {
    // Thrown before the registry or the engine knows this object. A constructor that throws runs
    // no destructor, so nothing registered earlier would be taken back.
    if (Of(engine)) throw std::logic_error("PhysicsWorld: this engine has a physics world already");
    bullet_->world.setGravity(ToBullet(gravity_));
    Registry().emplace_back(&engine, this);
    engine.AddSystem(*this);
    // Components enabled before the world existed join now.
    for (Rigidbody* body : engine.FindObjectsOfType<Rigidbody>()) {
        // Joining only queues the component; its shape is built and it enters Bullet at the first
        // fixed step.
        if (body->isActiveAndEnabled()) Join(*body);
    }
    for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (collider->isActiveAndEnabled()) Join(*collider);
    }
}

// The components can outlive the world, so each one loses its pointers into it here. States are
// cleared only after the loops, because taking a body out of Bullet reads its state, and bullet_
// itself goes after this body has run, as a member.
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
        body->state_ = nullptr;
    }
    states_.clear();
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
        // Bullet's own setGravity passes over sleeping bodies, so the dynamic bodies that use
        // gravity are set and woken one by one. A body waiting for its rebuild is skipped, since
        // Rebuild gives it gravity_.
        if (!body->state_->inBullet || body->kind_ != BodyKind::Dynamic || !body->useGravity_) continue;
        body->body_->setGravity(ToBullet(gravity));
        body->body_->activate(true);
    }
}

// --- registration ----------------------------------------------------------------------

void PhysicsWorld::Join(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    // Zero means not numbered yet, so the first id given is 1. A collider that leaves and joins
    // again keeps its id, and with it its rank among the solids of a body.
    if (collider.id_ == 0) collider.id_ = ++nextId_;
    colliders_.push_back(&collider);
    collider.observedChanges_ = collider.transform().changeCount();
    Enqueue(collider);
}

// The pairs are ended while the collider is still registered, but the hooks run only after
// Release, so a hook finds the collider out of the world already.
void PhysicsWorld::Leave(Collider& collider) {
    if (collider.world_ != this) return;
    contacts_->EndPairsOf(collider, true);
    Release(collider);
    contacts_->Deliver();
}

// The same removal as Leave, but the other sides are not told and no delivery is started.
void PhysicsWorld::Forget(Collider& collider) {
    if (collider.world_ != this) return;
    contacts_->EndPairsOf(collider, false);
    Release(collider);
}

void PhysicsWorld::Release(Collider& collider) {
    Detach(collider);
    TakeOutOfBullet(collider);
    // resolvePending_ is true exactly while the collider is in placeQueue_. A pointer left in the
    // queue would be placed at the next step although the collider has gone.
    if (collider.resolvePending_) EraseValue(placeQueue_, &collider);
    collider.resolvePending_ = false;
    EraseValue(colliders_, &collider);
    collider.world_ = nullptr;
}

// With shape set, Place builds the geometry anew. Without it the present shape is kept unless the
// scale differs, and only the body, the offset and the Bullet object are worked out again.
void PhysicsWorld::ColliderChanged(Collider& collider, bool shape) {
    if (collider.world_ != this) return;
    if (shape) collider.shapeDirty_ = true;
    Enqueue(collider);
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (body.world_) return;
    for (const auto& component : body.gameObject().components()) {
        auto* other = dynamic_cast<Rigidbody*>(component.get());
        // One body per object can be registered, and the one that joined first wins. The other
        // keeps a null world_, so its later calls to BodyChanged, RequestMove or Leave return at
        // once.
        if (other && other != &body && other->world_ == this) {
            Console::Warning("object \"" + body.gameObject().name +
                             "\" has a Rigidbody already; the second one is ignored");
            return;
        }
    }
    body.world_ = this;
    body.state_ = states_.emplace_back(std::make_unique<BodyState>(body)).get();
    bodies_.push_back(&body);
    // The btRigidBody survives leaving the world and would come back with the velocity it left
    // with. On a first join, whatever velocity was set beforehand is left alone here.
    if (body.joinedBefore_) {
        body.body_->setLinearVelocity(btVector3(0, 0, 0));
        body.body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    body.joinedBefore_ = true;
    body.state_->observedChanges = body.transform().changeCount();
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
        // Enqueue cannot be used for this: its Detach would erase from the lists being walked and
        // put the leaving body back on the build queue.
        collider->attached_ = nullptr;
        TakeOutOfBullet(*collider);
        if (!collider->resolvePending_) {
            collider->resolvePending_ = true;
            placeQueue_.push_back(collider);
        }
    };
    BodyState& state = *body.state_;
    for (Collider* collider : state.solids) requeue(collider);
    for (Collider* collider : state.triggers) requeue(collider);
    if (state.dirty) EraseValue(buildQueue_, &body);
    EraseValue(moves_, &body);
    EraseValue(bodies_, &body);
    // What the world kept about the body goes with it; a body that joins again starts afresh.
    std::erase_if(states_, [&state](const std::unique_ptr<BodyState>& kept) { return kept.get() == &state; });
    // The state reference is dangling from here on, as the erase above destroyed the object; only
    // the body itself may be touched.
    body.state_ = nullptr;
    body.world_ = nullptr;
}

// The body leaves Bullet at once, so no shape it uses is referred to by the world while colliders
// change, and it stays out until Rebuild. The dirty flag mirrors membership of buildQueue_: three
// colliders placed on one body in a step lead to a single rebuild.
void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body.world_ != this) return;
    TakeOutOfBullet(body);
    if (!body.state_->dirty) {
        body.state_->dirty = true;
        buildQueue_.push_back(&body);
    }
}

// The queue says only that the body moves; ApplyMoves reads the target from the body's state.
// Listing a body once is therefore enough however often a move is asked for.
void PhysicsWorld::RequestMove(Rigidbody& body) {
    if (body.world_ != this) return;
    if (std::find(moves_.begin(), moves_.end(), &body) == moves_.end()) moves_.push_back(&body);
}

void PhysicsWorld::OnObjectRemoved(GameObject& object) {
    // Hold the exits until all of the object's colliders are out.
    const bool wasHeld = contacts_->Hold(true);
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->world_ == this) {
            contacts_->EndPairsOf(*collider, true);
            Release(*collider);
        }
    }
    // Bodies go after the object's own colliders, which have detached by now. What Release still
    // finds in a body's lists belongs to other objects, such as children, and is queued for a new
    // place.
    for (const auto& component : object.components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->world_ == this) Release(*body);
    }
    // Puts back the earlier value rather than false. If a hook removes an object during a
    // delivery, wasHeld is true, the Deliver below does nothing and the running delivery picks up
    // the new exits.
    contacts_->Hold(wasHeld);
    contacts_->Deliver();
}

// --- placing colliders and building bodies ---------------------------------------------

void PhysicsWorld::Enqueue(Collider& collider) {
    Detach(collider);
    if (!collider.resolvePending_) {
        collider.resolvePending_ = true;
        placeQueue_.push_back(&collider);
    }
}

// Removing a collider changes the shape or the triggers of its body, so the body is taken out and
// queued as well. For a collider without a body, only its own object leaves Bullet.
void PhysicsWorld::Detach(Collider& collider) {
    TakeOutOfBullet(collider);
    Rigidbody* body = collider.attached_;
    if (!body) return;
    collider.attached_ = nullptr;
    // Only one of the lists holds the collider. Searching both avoids relying on isTrigger_ still
    // having the value it had when the collider was placed.
    EraseValue(body->state_->solids, &collider);
    EraseValue(body->state_->triggers, &collider);
    BodyChanged(*body);
}

void PhysicsWorld::TakeOutOfBullet(Rigidbody& body) {
    if (body.state_->inBullet) {
        // Neighbours are woken before the removal, while the body still has the pose and shape
        // they rest on; otherwise a sleeping stack would hang in the air.
        WakeAround(*body.body_);
        bullet_->world.removeRigidBody(body.body_.get());
        body.state_->inBullet = false;
    }
    for (Collider* trigger : body.state_->triggers) TakeOutOfBullet(*trigger);
}

void PhysicsWorld::TakeOutOfBullet(Collider& collider) {
    // A solid collider on a body has no object of its own, only a place in the body's shape, so
    // inBullet_ is false for it and nothing happens here.
    if (!collider.inBullet_) return;
    if (!collider.isTrigger_) WakeAround(*collider.object_);
    bullet_->world.removeCollisionObject(collider.object_.get());
    collider.inBullet_ = false;
}

// Climbs from the collider's own object towards the root and returns the nearest body registered
// here. Bodies that are not in this world are passed over, so a collider below one can belong to a
// body further up.
Rigidbody* PhysicsWorld::RegisteredBodyFor(const Collider& collider) const {
    for (const Transform* up = &collider.transform(); up; up = up->parent()) {
        for (const auto& component : up->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

// Without a body the offset is a world pose; with one it is relative to the body, in world units
// because scale is applied already. A body at (10,0,0) without rotation and a child whose centre
// lies at (12,0,0) give (2,0,0).
void PhysicsWorld::ComputeOffset(Collider& collider) const {
    const Transform& own = collider.transform();
    const Rigidbody* body = collider.attached_;
    if (!body) {
        collider.offsetPosition_ = own.TransformPoint(collider.center_);
        collider.offsetRotation_ = own.rotation();
    } else if (&body->gameObject() == &collider.gameObject()) {
        // The sign of the scale stays in the offset although the shape is built from absolute
        // scale: scale -2 and centre 0.5 on x give -1. The rotation is set to an exact identity,
        // which Rebuild's test for a single shape compares against; a computed one could carry
        // rounding.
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
    // Place and ColliderMoved compare against this to notice a change of scale. It is absolute, so
    // flipping a scale from 1 to -1 keeps the shape.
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
        (collider.isTrigger_ ? body->state_->triggers : body->state_->solids).push_back(&collider);
        // The collider gets no Bullet object here. The body is queued, and ApplyChanges rebuilds
        // bodies only after the last collider has been placed.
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
    // The pointer is untyped, and the index below it says whether it leads to a Collider or a
    // Rigidbody, so the two must be set together.
    object.setUserPointer(&collider);
    object.setUserIndex(kOwnerCollider);
    const int group = collider.isTrigger_ ? kGroupStaticTrigger : kGroupStatic;
    bullet_->world.addCollisionObject(&object, group, MaskOf(group));
    // Bullet skips the narrow phase for a pair only when both sides are inactive. A new object
    // starts active and would keep pairs with sleeping bodies being tested.
    object.forceActivationState(ISLAND_SLEEPING);
    collider.inBullet_ = true;
    if (!collider.isTrigger_) WakeAround(object);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    ++edits_;
    TakeOutOfBullet(body);
    BodyState& state = *body.state_;
    btRigidBody& rigid = *body.body_;
    // Sorting by id makes the order of the compound's children, and the collider whose material
    // counts, independent of the order in which colliders were placed.
    auto byId = [](const Collider* a, const Collider* b) { return a->id_ < b->id_; };
    std::sort(state.solids.begin(), state.solids.end(), byId);
    std::sort(state.triggers.begin(), state.triggers.end(), byId);

    // One collider in the body's own frame is used as it is; anything else is a compound.
    std::unique_ptr<btCollisionShape> ownShape;
    btCollisionShape* shape = nullptr;
    // One box centred on the body's own object is used directly; with its centre at (0,1,0) it
    // needs a compound to carry the offset. A body with no solids gets an empty compound, since
    // Bullet needs some shape.
    const bool single = state.solids.size() == 1 && state.solids[0]->offsetPosition_ == Vector3::Zero() &&
                        state.solids[0]->offsetRotation_ == Quaternion::Identity();
    if (single) {
        shape = state.solids[0]->shape_.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(state.solids.size()));
        for (Collider* collider : state.solids) {
            compound->addChildShape(ToBullet(collider->offsetPosition_, collider->offsetRotation_),
                                    collider->shape_.get());
        }
        shape = compound.get();
        ownShape = std::move(compound);
    }
    // The new shape is set before ownShape_ is replaced on the next line, which frees the old
    // compound; the other way round the body would briefly point at a destroyed shape.
    rigid.setCollisionShape(shape);
    body.ownShape_ = std::move(ownShape);
    state.compound = !single;
    body.ApplyMassAndKind();

    // A Bullet body has one friction and one restitution, so the solid with the lowest id decides
    // for the whole body.
    const ColliderMaterial material = state.solids.empty() ? ColliderMaterial{} : state.solids[0]->material_;
    rigid.setFriction(material.friction);
    rigid.setRestitution(material.bounciness);
    const int gravityFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(body.useGravity_ ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);

    // Only a fresh body takes its pose from the transform; any other rebuild keeps the pose Bullet
    // has reached. The interpolation pose is set too, so that Bullet sees no motion from an older
    // place.
    if (state.fresh) {
        const Transform& transform = body.transform();
        state.lastPosition = transform.position();
        state.lastRotation = transform.rotation();
        const btTransform pose = ToBullet(state.lastPosition, state.lastRotation);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        state.fresh = false;
    }
    rigid.setUserPointer(&body);
    rigid.setUserIndex(kOwnerBody);

    int group = kGroupDynamic;
    if (body.kind_ == BodyKind::Static) group = kGroupStatic;
    if (body.kind_ == BodyKind::Kinematic) group = kGroupKinematic;
    // A body without solids is still simulated, but its zero mask lets it meet nothing.
    bullet_->world.addRigidBody(&rigid, group, state.solids.empty() ? 0 : MaskOf(group));
    const bool moving = body.kind_ == BodyKind::Dynamic && body.useGravity_;
    // This must follow addRigidBody, which assigns the world's gravity to dynamic bodies without
    // the disabling flag. It leaves flagged ones as they are, so a body that has stopped using
    // gravity needs the explicit zero.
    rigid.setGravity(moving ? ToBullet(gravity_) : btVector3(0, 0, 0));
    if (body.kind_ == BodyKind::Kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.kind_ == BodyKind::Dynamic) {
        // The forced call is needed because setActivationState does not replace
        // DISABLE_DEACTIVATION, which a formerly kinematic body still has. With its timer at zero,
        // the body gets the full time before it may sleep.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    state.inBullet = true;
    if (body.kind_ == BodyKind::Static) WakeAround(rigid);

    // Triggers ride along as objects of their own that ignore their body.
    const bool staticTriggers = body.kind_ == BodyKind::Static;
    for (Collider* trigger : state.triggers) {
        trigger->object_ = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *trigger->object_;
        object.setCollisionShape(trigger->shape_.get());
        object.setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (staticTriggers ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
        object.setWorldTransform(rigid.getWorldTransform() *
                                 ToBullet(trigger->offsetPosition_, trigger->offsetRotation_));
        object.setUserPointer(trigger);
        object.setUserIndex(kOwnerCollider);
        object.setIgnoreCollisionCheck(&rigid, true);
    }
    // Triggers of one body ignore each other as well. This waits for the loop above because both
    // objects must exist; three triggers give the pairs 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < state.triggers.size(); ++i) {
        for (size_t j = i + 1; j < state.triggers.size(); ++j) {
            state.triggers[i]->object_->setIgnoreCollisionCheck(state.triggers[j]->object_.get(), true);
        }
    }
    for (Collider* trigger : state.triggers) {
        const int triggerGroup = staticTriggers ? kGroupStaticTrigger : kGroupBodyTrigger;
        bullet_->world.addCollisionObject(trigger->object_.get(), triggerGroup, MaskOf(triggerGroup));
        // A trigger on a moving body stays active, so that its overlaps with sleeping bodies are
        // still tested.
        trigger->object_->forceActivationState(staticTriggers ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        trigger->inBullet_ = true;
    }

    state.observedChanges = body.transform().changeCount();
    for (Collider* collider : state.solids) collider->observedChanges_ = collider->transform().changeCount();
    for (Collider* collider : state.triggers) collider->observedChanges_ = collider->transform().changeCount();
}

// --- the step --------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(double stepSeconds) {
    // The order counts: outside writes may queue rebuilds, moves need their bodies back in Bullet,
    // and velocities are recorded last before the step changes them.
    TakeOverTransforms();
    ApplyChanges();
    ApplyMoves();
    RecordVelocities();
    const btScalar step = static_cast<btScalar>(stepSeconds);
    // With zero substeps allowed, Bullet runs one step of exactly the given length: 0.02 s is
    // simulated as one step of 0.02 s, with no remainder kept for later.
    bullet_->world.stepSimulation(step, 0, step);
    ++steps_;
    // Transforms are written before contacts are collected and delivered, so the hooks see the
    // poses this step produced.
    WriteBack();
    contacts_->Collect(bullet_->dispatcher, steps_, edits_);
    contacts_->Deliver();
}

void PhysicsWorld::TakeOverTransforms() {
    if (transformsSeenAt_ == engine_->transformWriteCount()) return;  // nothing written since
    for (Rigidbody* body : bodies_) {
        const Transform& transform = body->transform();
        BodyState& state = *body->state_;
        if (transform.changeCount() == state.observedChanges) continue;
        state.observedChanges = transform.changeCount();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        // A changed count alone is not a move: writing the same pose again teleports nothing and
        // leaves the body's velocity and sleep alone.
        if (position != state.lastPosition || rotation != state.lastRotation) Teleport(*body, position, rotation);
    }
    for (Collider* collider : colliders_) {
        const Transform& transform = collider->transform();
        if (transform.changeCount() == collider->observedChanges_) continue;
        collider->observedChanges_ = transform.changeCount();
        ColliderMoved(*collider);
    }
}

// Sets both the current and the interpolation pose, so the body jumps without gaining velocity
// from the distance. A body outside Bullet is only marked fresh, and its coming rebuild reads the
// pose.
void PhysicsWorld::Teleport(Rigidbody& body, Vector3 position, Quaternion rotation) {
    ++edits_;
    BodyState& state = *body.state_;
    state.lastPosition = position;
    state.lastRotation = rotation;
    if (!state.inBullet) {
        state.fresh = true;  // the build takes the transform's pose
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
    // For a collider on the body's own object the offset depends only on scale and centre, so
    // moving along with the body ends here without a rebuild.
    if (collider.offsetPosition_ == oldPosition && collider.offsetRotation_ == oldRotation) return;
    if (!collider.attached_) {
        if (collider.inBullet_) {
            // Bodies are woken around the old place here and around the new one below: a box
            // sleeping on a moved floor has to fall, and one the floor moved into has to react.
            if (!collider.isTrigger_) WakeAround(*collider.object_);
            collider.object_->setWorldTransform(ToBullet(collider.offsetPosition_, collider.offsetRotation_));
            bullet_->world.updateSingleAabb(collider.object_.get());
            if (!collider.isTrigger_) WakeAround(*collider.object_);
        }
    } else if (collider.isTrigger_) {
        if (collider.inBullet_ && collider.attached_->state_->inBullet) {
            collider.object_->setWorldTransform(collider.attached_->body_->getWorldTransform() *
                                                ToBullet(collider.offsetPosition_, collider.offsetRotation_));
        }
    } else {
        Enqueue(collider);  // its place in the body's compound shape changed
    }
}

// Runs through the queues by index because they can grow meanwhile: Enqueue and Place reach
// BodyChanged, which appends to buildQueue_ and would invalidate iterators. Bodies queued that way
// are still rebuilt by the last loop of the same call.
void PhysicsWorld::ApplyChanges() {
    // A body that joined takes over the colliders below it.
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        Rigidbody* body = buildQueue_[i];
        if (!body->state_->resolveSubtree) continue;
        body->state_->resolveSubtree = false;
        for (Collider* collider : body->gameObject().GetComponentsInChildren<Collider>()) {
            // Colliders that already have the right body are left alone, such as those under a
            // nearer body of their own, so their bodies are not rebuilt for nothing.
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
        body->state_->dirty = false;
        Rebuild(*body);
    }
    buildQueue_.clear();
}

void PhysicsWorld::ApplyMoves() {
    for (Rigidbody* body : moves_) {
        BodyState& state = *body->state_;
        // Kinematic bodies never sleep and dynamic ones are woken, so the step tells of
        // their moves; a static body moves unseen.
        if (body->kind_ == BodyKind::Static) ++edits_;
        btRigidBody& rigid = *body->body_;
        btTransform pose = rigid.getWorldTransform();
        // Only the requested part is replaced; a move that sets just a position keeps the current
        // rotation.
        if (state.moveHasPosition) pose.setOrigin(ToBullet(state.movePosition));
        if (state.moveHasRotation) pose.setRotation(ToBullet(state.moveRotation));
        state.moveHasPosition = state.moveHasRotation = false;
        rigid.setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the start of the sweep, so Bullet
        // gives it the velocity that carries it there and it pushes what is in the way.
        if (body->kind_ != BodyKind::Kinematic) rigid.setInterpolationWorldTransform(pose);
        if (body->kind_ == BodyKind::Dynamic) rigid.activate(true);
        if (body->kind_ == BodyKind::Static) bullet_->world.updateSingleAabb(&rigid);
        state.movedThisStep = true;
        MoveTriggers(*body);
    }
    moves_.clear();
}

void PhysicsWorld::MoveTriggers(Rigidbody& body) {
    const btTransform& pose = body.body_->getWorldTransform();
    for (Collider* trigger : body.state_->triggers) {
        if (trigger->inBullet_)
            trigger->object_->setWorldTransform(pose * ToBullet(trigger->offsetPosition_, trigger->offsetRotation_));
    }
}

// Runs just before the step because the solver changes velocities on impact, and a body can fall
// asleep or wake during it. wasActive later tells WriteBack which dynamic bodies took part.
void PhysicsWorld::RecordVelocities() {
    for (Rigidbody* body : bodies_) {
        btRigidBody& rigid = *body->body_;
        const bool active = rigid.isActive();
        rigid.setUserIndex2(active ? kActiveAtStep : kIdleAtStep);
        if (body->kind_ != BodyKind::Dynamic) continue;
        BodyState& state = *body->state_;
        state.wasActive = active;
        state.stepVelocity = FromBullet(rigid.getLinearVelocity());
        state.stepAngularVelocity = FromBullet(rigid.getAngularVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    // Every body and collider has seen its transform now; the writes below keep that
    // unless they reach into child objects, which may hold bodies or colliders of
    // their own.
    bool seen = true;
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        const btRigidBody& rigid = *body->body_;
        // A body that fell asleep in this step still moved in it.
        const bool moved = body->kind_ == BodyKind::Dynamic ? state.wasActive || rigid.isActive() : state.movedThisStep;
        state.movedThisStep = false;
        if (!moved) continue;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        // Read back from the transform instead of taken from Bullet, since storing a pose can
        // round it. TakeOverTransforms compares exactly and would take the difference for a
        // teleport.
        state.lastPosition = transform.position();
        state.lastRotation = transform.rotation();
        state.observedChanges = transform.changeCount();
        // Writing the body's transform can raise the counts of colliders below it; noting them
        // here keeps the next step from treating that as a move from outside.
        for (Collider* collider : state.solids) collider->observedChanges_ = collider->transform().changeCount();
        for (Collider* collider : state.triggers) collider->observedChanges_ = collider->transform().changeCount();
        // The step moved only the rigid body, so its trigger objects are brought to the new pose
        // before contacts are used.
        if (!state.triggers.empty()) MoveTriggers(*body);
        if (!transform.children().empty()) seen = false;
    }
    // A mismatch with the engine's write count makes the next TakeOverTransforms walk the bodies
    // and colliders, which it must do when children were moved along.
    transformsSeenAt_ = seen ? engine_->transformWriteCount() : kNotSeen;
}

// --- waking ----------------------------------------------------------------------------

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    // Bullet leaves sleeping bodies be when what they rest on goes, comes or moves.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The index is tested so that only rigid bodies are woken, and static or kinematic
            // ones are left out. Returning true afterwards lets the search go on to further
            // objects.
            if (other->getUserIndex() == kOwnerBody && !other->isStaticOrKinematicObject()) other->activate(true);
            return true;
        }
    } waker;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Contacts last up to this distance, so a resting body may not quite overlap the box. With
    // Bullet's default of 0.02, a floor whose top is at 0 also finds a body whose bounds start at
    // 0.01.
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    bullet_->broadphase.aabbTest(low - reach, high + reach, waker);
}

}  // namespace engine
