/*
 * Tells the physics world when a collider comes, goes or changes. OnEnable joins the engine's
 * world, if there is one; while world_ is null, edits are only stored in the fields.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::Collider(Vector3 center, bool isTrigger, const ColliderMaterial& material)
    : center_(center), isTrigger_(isTrigger), material_(material) {}

// Only the settings are copied; the simulation fields keep their defaults, so a copy starts
// unregistered and without a shape.
Collider::Collider(const Collider& other)
    : Component(other), center_(other.center_), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
    if (world_) world_->Forget(*this);
}

void Collider::SetCenter(Vector3 center) {
    if (center_ == center) return;
    center_ = center;
    // False, unlike in ShapeChanged, because BuildShape works in the collider's own frame and the
    // centre is no part of it.
    if (world_) world_->ColliderChanged(*this, false);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (world_) world_->ColliderChanged(*this, false);
}

// There is no equality check here, so setting the same material again is reported too.
void Collider::SetMaterial(const ColliderMaterial& material) {
    material_ = material;
    if (world_) world_->ColliderChanged(*this, false);
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* up = &transform(); up; up = up->parent()) {
        if (Rigidbody* body = up->gameObject().GetComponent<Rigidbody>()) {
            // A disabled body does not end the search; the parents are tried next.
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->Join(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Leave(*this);
}

}  // namespace engine
