#pragma once
// A capsule-shaped collider: a cylinder with round ends along one of the object's axes.
// `height` is the whole length, ends included; a height below two radii is a ball.
#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X, Y, Z };

struct CapsuleColliderDef {
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::Y;
    bool isTrigger = false;
    ColliderMaterial material;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : CapsuleCollider(CapsuleColliderDef{}) {}
    explicit CapsuleCollider(const CapsuleColliderDef& def);
    CapsuleCollider(const CapsuleCollider& other) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float radius_;
    float height_;
    CapsuleDirection direction_;
};

}  // namespace engine
