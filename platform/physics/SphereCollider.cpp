/*
 * Turns a radius and an object's scale into a Bullet sphere, and reports radius changes through
 * ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinimumRadius = 1e-4f;
}  // namespace

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider(def.center, def.isTrigger, def.material), radius_(def.radius) {}

void SphereCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    // Signs are dropped: radius 0.5 at scale (1, -3, 2) gives 1.5. A zero radius or scale ends at
    // kMinimumRadius.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * largest, kMinimumRadius));
}

}  // namespace engine
