#pragma once
// A ball-shaped collider; the radius grows with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace engine {

struct SphereColliderDef {
    Vector3 center;
    float radius = 0.5f;
    bool isTrigger = false;
    ColliderMaterial material;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : SphereCollider(SphereColliderDef{}) {}
    explicit SphereCollider(const SphereColliderDef& def);
    SphereCollider(const SphereCollider& other) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float radius_;
};

}  // namespace engine
