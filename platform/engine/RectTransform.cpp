/*
 * Computes a rectangle from its parent's rectangle, its anchors, pivot and size delta, and keeps
 * the transform's local position in step. Sizes are worked out on demand by recursion up the
 * parents, ending at a root canvas or at a parent without a RectTransform. The anchored position
 * is not stored but derived from the local position, so setters that change the layout read it
 * first and write it back afterwards.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// Each axis has its own factor, as anchors and pivots may differ in x and y.
constexpr Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
constexpr Rect CenteredReference() {
    return {-Canvas::kReferenceWidth * 0.5f, -Canvas::kReferenceHeight * 0.5f, Canvas::kReferenceWidth,
            Canvas::kReferenceHeight};
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsRootCanvas() const { return GetComponent<Canvas>() && !parentRectTransform(); }

Rect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    if (auto* rect = parent->gameObject().GetComponent<RectTransform>()) return rect->rect();
    if (parent->gameObject().GetComponent<Canvas>()) return CenteredReference();
    return {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}

// The point in the parent's space from which the anchored position is measured. With a parent from
// -540 to 540, anchors 0 and 1 and pivot 0.25, x is -270.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 low = Lerp(parent.min(), parent.max(), anchorMin_);
    const Vector2 high = Lerp(parent.min(), parent.max(), anchorMax_);
    return Lerp(low, high, pivot_);
}

Rect RectTransform::rect() const {
    // A root canvas covers the reference screen whatever its own settings say.
    if (IsRootCanvas()) return CenteredReference();
    const Rect parent = ParentRect();
    // The size delta is added to the anchored span: a parent 1080 wide with anchors 0 and 1 and a
    // delta of -40 gives 1040.
    const Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    // The pivot is the local origin, so a width of 1040 with pivot 0.5 starts at -520.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::worldRect() const {
    const Rect local = rect();
    // All four corners are needed because a rotation can make any of them the outermost; the
    // result is the box around them.
    const Vector3 corners[4] = {
        transform().TransformPoint({local.xMin(), local.yMin(), 0}),
        transform().TransformPoint({local.xMax(), local.yMin(), 0}),
        transform().TransformPoint({local.xMin(), local.yMax(), 0}),
        transform().TransformPoint({local.xMax(), local.yMax(), 0}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    const Vector3 local = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return {local.x, local.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 at = AnchorReference() + position;
    transform().SetLocalPosition({at.x, at.y, transform().localPosition().z});
    // Every setter ends here: this rectangle, and those laid out in it, may have changed.
    gameObject().engine().NoteLayoutChanged();
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Must be read before the anchors change. Read afterwards, it would be measured from the new
    // reference point, and the object would stay where it was instead of following its anchors.
    const Vector2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 pivot) {
    const Vector2 kept = anchoredPosition();
    pivot_ = pivot;
    SetAnchoredPosition(kept);
}

void RectTransform::SetSizeDelta(Vector2 size) {
    const Vector2 kept = anchoredPosition();
    sizeDelta_ = size;
    SetAnchoredPosition(kept);
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    // Zero offset puts the pivot at the matching point of the parent, so the rectangle covers the
    // parent whatever the pivot is.
    SetAnchoredPosition({0, 0});
}

}  // namespace engine
