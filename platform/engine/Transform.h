#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy
// of objects. World values are derived from the parent chain on demand.
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Transform* parent() const { return parent_; }
    // Keeps the world position when worldPositionStays, like re-parenting a node in place.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names joined by "/".
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change that moves the object or its shape (physics follows it).
    unsigned changeCount() const { return changeCount_; }

private:
    void Touch();  // a write to this transform: it and its subtree changed
    void TouchTree();
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    unsigned changeCount_ = 0;
};

}  // namespace engine
