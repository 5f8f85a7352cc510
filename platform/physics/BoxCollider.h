#pragma once
// A box-shaped collider: `size` along the object's axes, scaled by the object's scale.
#include "platform/physics/Collider.h"

namespace engine {

struct BoxColliderDef {
    Vector3 center;
    Vector3 size = Vector3::One();
    bool isTrigger = false;
    ColliderMaterial material;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : BoxCollider(BoxColliderDef{}) {}
    explicit BoxCollider(const BoxColliderDef& def);
    BoxCollider(const BoxCollider& other) = default;

    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    Vector3 size_;
};

}  // namespace engine
