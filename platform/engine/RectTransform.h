#pragma once
// The layout of a user-interface object on the 1080 x 1920 reference canvas: anchors
// in the parent's rectangle, a size, and a pivot. The object's Transform holds its
// position (the pivot's offset from the parent's pivot, in canvas pixels), so moving
// a widget through its Transform moves it on the canvas; world positions of widgets
// are canvas pixels with the origin at the lower left, y up.
//
// The anchored position is the pivot's offset from the anchor reference point; the
// setters below keep it while anchors, pivot or size change. A change of the parent's
// size later moves no child: layout is not re-run, stretched children only resize.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);
    void SetAnchoredPosition(Vector2 position);
    // Fills the parent's rectangle: anchors at its corners, no size delta, no offset.
    void StretchToParent();

    // The own rectangle relative to the pivot, before scale.
    Rect rect() const;
    // The rectangle on the canvas, in reference pixels, through the parent chain's
    // positions and scales (a rotated widget gives its bounding box).
    Rect worldRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return worldRect().Contains(screenPoint); }
    // A reference-screen point in this rectangle's own units, relative to its pivot.
    Vector2 ScreenPointToLocalPoint(Vector2 screenPoint) const;

    // The nearest ancestor's RectTransform, if the parent object carries one.
    RectTransform* parentRectTransform() const;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;  // in the parent's space, relative to its pivot
    bool IsRootCanvas() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
