#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bullet keeps a box's collision margin inside its extents; a thin box gets a thinner
// margin so the box keeps its size.
constexpr float kMarginShare = 0.5f;
constexpr float kMinimumHalfExtent = 1e-4f;
}  // namespace

BoxCollider::BoxCollider(const BoxColliderDef& def)
    : Collider(def.center, def.isTrigger, def.material), size_(def.size) {}

void BoxCollider::SetSize(Vector3 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    auto half = [](float size, float scale) { return std::max(std::abs(size * scale) * 0.5f, kMinimumHalfExtent); };
    const btVector3 extents(half(size_.x, scale.x), half(size_.y, scale.y), half(size_.z, scale.z));
    auto shape = std::make_unique<btBoxShape>(extents);
    const btScalar thinnest = extents[extents.minAxis()];
    if (shape->getMargin() > thinnest * kMarginShare) shape->setMargin(thinnest * kMarginShare);
    return shape;
}

}  // namespace engine
