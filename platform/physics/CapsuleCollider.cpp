/*
 * Turns a radius, a whole length and an axis into a Bullet capsule sized for the object's scale.
 * The setters call ShapeChanged only when a value differs, and BuildShape reads the stored values
 * afresh on each call.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinimumRadius = 1e-4f;
}  // namespace

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider(def.center, def.isTrigger, def.material),
      radius_(def.radius),
      height_(def.height),
      direction_(def.direction) {}

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    // Signs are dropped, so a mirrored object gets the same capsule.
    const Vector3 s{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    float along = s.y;
    float across = std::max(s.x, s.z);
    if (direction_ == CapsuleDirection::X) {
        along = s.x;
        across = std::max(s.y, s.z);
    } else if (direction_ == CapsuleDirection::Z) {
        along = s.z;
        across = std::max(s.x, s.y);
    }
    // The larger cross scale wins, keeping the section round. With radius 0.5, height 2, direction
    // Y and scale (1, 3, 2), across is 2, radius 1 and straight 2 * 3 - 2 = 4.
    const float radius = std::max(std::abs(radius_) * across, kMinimumRadius);
    // Bullet's height is the straight part between the two round ends.
    const float straight = std::max(std::abs(height_) * along - 2 * radius, 0.0f);
    switch (direction_) {
        case CapsuleDirection::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case CapsuleDirection::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        // btCapsuleShape itself lies along Y, so this case uses the return below.
        case CapsuleDirection::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace engine
