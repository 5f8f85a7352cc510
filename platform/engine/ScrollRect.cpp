/*
 * Turns drag deltas into a clamped position of the content rectangle. Each delta is added to the
 * already clamped offset, so overshoot does not build up and reversing a drag moves the content at
 * once.
 */
#include "platform/engine/ScrollRect.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

Vector2 ScrollRect::contentOffset() const { return content.valid() ? content->anchoredPosition() : Vector2{}; }

void ScrollRect::SetContentOffset(Vector2 offset) {
    RectTransform* view = rectTransform();
    if (!content.valid() || !view) return;
    const Rect viewport = view->rect();
    const Rect area = content->rect();
    // Content 500 wide in a viewport of 300 leaves 200, so x is held in [-200, 0]; smaller content
    // leaves 0.
    const float spareX = std::max(0.0f, area.width - viewport.width);
    const float spareY = std::max(0.0f, area.height - viewport.height);
    const Vector2 before = contentOffset();
    const Vector2 after{horizontal ? std::clamp(offset.x, -spareX, 0.0f) : before.x,
                        vertical ? std::clamp(offset.y, 0.0f, spareY) : before.y};
    if (after == before) return;
    content->SetAnchoredPosition(after);
    // Sent after the move, so listeners reading contentOffset() see the new value.
    onValueChanged.Invoke(after);
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*eventData*/) { dragging_ = true; }

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_) return;
    SetContentOffset(contentOffset() + eventData.delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) { dragging_ = false; }

void ScrollRect::RemapReferences(const CloneMap& map) { content = map.Map(content); }

}  // namespace engine
