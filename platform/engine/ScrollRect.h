#pragma once
// A scroll view: its own rectangle is the viewport, and a drag moves the content
// rectangle inside it along the allowed axes. The content offset is the content's
// anchored position, kept where the content still covers the viewport: for content
// pinned to the viewport's upper left, x in [-(content width - viewport width), 0] and
// y in [0, content height - viewport height].
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvent.h"
#include "platform/engine/Widget.h"

namespace engine {

class ScrollRect : public Widget, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    UIEvent<Vector2> onValueChanged;  // the new content offset

    Vector2 contentOffset() const;
    void SetContentOffset(Vector2 offset);
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool dragging_ = false;
};

}  // namespace engine
