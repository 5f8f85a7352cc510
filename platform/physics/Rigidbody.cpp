/*
 * Owns a Bullet body from construction on, in a world or not, so settings and velocities can be
 * written and read at any time. Mass, damping, axis factors, velocities and forces go straight to
 * that body. Kind and gravity changes also pass through Changed(), which has the world rebuild the
 * body at its next step. Moves are parked in the world's BodyState until that step, or written to
 * the transform when there is no world. OnEnable and OnDisable join and leave the world.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// NaN, infinities and negative values all become 0, so the exponents in ApplyDamping never turn
// positive and the damping stays within 0..1.
float NonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }
}  // namespace

Rigidbody::Rigidbody() : Rigidbody(RigidbodyDef{}) {}

Rigidbody::Rigidbody(const RigidbodyDef& def)
    : kind_(def.kind),
      drag_(NonNegative(def.drag)),
      angularDrag_(NonNegative(def.angularDrag)),
      useGravity_(def.useGravity),
      constraints_(def.constraints) {
    // There is no shape yet, so the inertia stays zero for now; the mass of 1 is a placeholder
    // that ApplyMassAndKind replaces.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    body_ = std::make_unique<btRigidBody>(info);
    // Needs body_ to exist. It reaches Bullet only for a dynamic body whose mass differs from the
    // default 1, hence the separate ApplyMassAndKind call below.
    SetMass(def.mass);
    // Written directly because SetVelocity ignores bodies that are not dynamic.
    body_->setLinearVelocity(ToBullet(def.velocity));
    body_->setAngularVelocity(ToBullet(def.angularVelocity));
    ApplyMassAndKind();
    ApplyDamping();
    ApplyFactors();
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      kind_(other.kind_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_) {
    // The copy gets its own Bullet body and starts outside any world: world_, state_ and
    // joinedBefore_ keep their defaults.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setLinearVelocity(other.body_->getLinearVelocity());
    body_->setAngularVelocity(other.body_->getAngularVelocity());
    ApplyMassAndKind();
    ApplyDamping();
    ApplyFactors();
}

Rigidbody::~Rigidbody() {
    // The world keeps plain pointers to its bodies, so it must drop this one before the memory
    // goes.
    if (world_) world_->Forget(*this);
}

void Rigidbody::SetKind(BodyKind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    Changed();  // out of Bullet until the next step, so the flags may change now
    ApplyMassAndKind();
}

void Rigidbody::SetKinematic(bool kinematic) { SetKind(kinematic ? BodyKind::Kinematic : BodyKind::Dynamic); }

void Rigidbody::SetMass(float mass) {
    // The negated comparison also catches NaN, which a plain mass < kMinimumMass would let
    // through.
    if (!(mass >= kMinimumMass)) {
        Console::Warning("Rigidbody mass " + std::to_string(mass) + " raised to " + std::to_string(kMinimumMass));
        mass = kMinimumMass;
    }
    if (mass_ == mass) return;
    mass_ = mass;
    // Other kinds have mass 0 in Bullet; mass_ is remembered and applied once SetKind makes the
    // body dynamic.
    if (kind_ == BodyKind::Dynamic) ApplyMassAndKind();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = NonNegative(drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = NonNegative(drag);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

Vector3 Rigidbody::velocity() const { return FromBullet(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (kind_ != BodyKind::Dynamic) return;
    // Bullet does not apply the factor to a velocity set directly. With FreezePositionY, (3, 5, 0)
    // becomes (3, 0, 0).
    body_->setLinearVelocity(ToBullet(velocity) * body_->getLinearFactor());
    // Setting a velocity does not wake a sleeping body by itself, and the simulation would skip
    // it.
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (kind_ != BodyKind::Dynamic) return;
    body_->setAngularVelocity(ToBullet(radiansPerSecond) * body_->getAngularFactor());
    body_->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kind_ != BodyKind::Dynamic) return;
    const btVector3 vector = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(vector);
            break;
        case ForceMode::Acceleration:
            // Cancels Bullet's later division by the mass: an acceleration of 5 on mass 2 is
            // passed as force 10.
            body_->applyCentralForce(vector * mass_);
            break;
        case ForceMode::Impulse:
            // Changes the velocity immediately by impulse / mass: 10 on mass 2 adds 5.
            body_->applyCentralImpulse(vector);
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls respect frozen axes themselves; this direct write
            // has to apply the factor.
            body_->setLinearVelocity(body_->getLinearVelocity() + vector * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

Vector3 Rigidbody::position() const {
    // While the body waits for a rebuild it is out of Bullet, and the transform answers instead.
    return InBullet() ? FromBullet(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return InBullet() ? FromBullet(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!world_) {
        transform().SetPosition(position);
        return;
    }
    // Relies on state_ being set whenever world_ is. Position and rotation have separate flags, so
    // both can be requested before one step; a repeated call replaces the earlier target.
    state_->movePosition = position;
    state_->moveHasPosition = true;
    world_->RequestMove(*this);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!world_) {
        transform().SetRotation(rotation);
        return;
    }
    state_->moveRotation = rotation;
    state_->moveHasRotation = true;
    world_->RequestMove(*this);
}

bool Rigidbody::IsSleeping() const {
    return kind_ == BodyKind::Dynamic && InBullet() && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    // Before the body is in the world there is nothing to put to sleep.
    if (kind_ != BodyKind::Dynamic || !body_) return;
    // Without clearing the velocities, the body would resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (kind_ == BodyKind::Dynamic && body_) body_->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Join(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Leave(*this);
}

void Rigidbody::ApplyMassAndKind() {
    // Both kind flags are cleared first, so a switch from static to kinematic does not leave the
    // old one behind.
    int flags =
        body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kind_ == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        // Without a shape the inertia stays zero, which Bullet treats as no response to torque, so
        // this must run again once the body has its shape.
        if (const btCollisionShape* shape = body_->getCollisionShape()) shape->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
    } else {
        body_->setMassProps(0, btVector3(0, 0, 0));
        flags |=
            kind_ == BodyKind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    }
    // Must follow setMassProps, which sets the static flag itself for mass 0 and would otherwise
    // leave a kinematic body marked static.
    body_->setCollisionFlags(flags);
    // setMassProps updates only the local inertia; the world-space tensor depends on the rotation
    // and is recomputed here.
    body_->updateInertiaTensor();
}

// One second must keep e^(-drag) of the velocity. Drag 2 gives damping 1 - 0.135 = 0.865, of which
// Bullet keeps 0.135 per second; drag 0 gives damping 0.
void Rigidbody::ApplyDamping() {
    // Bullet scales velocities by (1 - damping)^seconds.
    body_->setDamping(1 - std::exp(-drag_), 1 - std::exp(-angularDrag_));
}

void Rigidbody::ApplyFactors() {
    // A factor of 0 cancels motion on its axis: FreezePositionY alone gives the linear factor (1,
    // 0, 1).
    auto keep = [this](RigidbodyConstraints axis) { return HasAll(constraints_, axis) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                     keep(RigidbodyConstraints::FreezePositionY),
                                     keep(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                      keep(RigidbodyConstraints::FreezeRotationY),
                                      keep(RigidbodyConstraints::FreezeRotationZ)));
}

bool Rigidbody::InBullet() const { return state_ && state_->inBullet; }

void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(*this);
}

}  // namespace engine
