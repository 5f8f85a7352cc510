/*
 * Stores each object's placement relative to its parent and computes world values by recursing up
 * the parent chain on each call, with no cache. World setters convert their argument to local
 * values and go through the local setters, which end in Touch so that change counts rise through
 * the whole subtree. Parent and child links are raw pointers held on both sides, and SetParent
 * keeps the two in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

// Counts one write for the engine however large the subtree is; TouchTree recurses separately so
// that children do not add to that count.
void Transform::Touch() {
    ++owner_->engine().transformWrites_;
    TouchTree();
}

void Transform::TouchTree() {
    ++changeCount_;
    for (Transform* child : children_) child->TouchTree();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Touch();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    Touch();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Touch();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Solves parent * local = world for the local rotation, so the inverse must be on the left.
void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves; InverseTransformPoint undoes these in reverse. Unrotated at x
// 10 with scale 2, local 3 maps to 16, and back to (16 - 10) / 2 = 3.
Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 scale = lossyScale();
    const Vector3 unrotated = rotation().Inverse() * (world - position());
    // An axis scaled to zero has no inverse; it gives 0 instead of an infinity or NaN.
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* up = parent; up; up = up->parent_) {
        if (up == this) return;  // would make a cycle
    }
    // Both must be read before the links change, because they depend on the current parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Local scale is not adjusted, so the world scale can change with the parent. Without this
    // branch the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Needed when no setter ran above: a new parent changes the world values of the whole subtree.
    Touch();
    owner_->engine().NoteHierarchyChanged();
    owner_->OnParentChanged();
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string::npos) return child;
        // A dead end does not stop the search: for "A/B", a second child named "A" is tried when
        // the first has no "B".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Only the order changes, not any placement, so the engine is told of the hierarchy change without
// a Touch.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
    owner_->engine().NoteHierarchyChanged();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* up = this; up; up = up->parent_) {
        if (up == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
