/*
 * Looks up the widget's rectangle and canvas on each call and tests points against the rectangle;
 * a widget that is disabled, inactive or without a rectangle catches nothing.
 */
#include "platform/engine/Widget.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

RectTransform* Widget::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Widget::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Widget::CatchesPointerAt(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rect = rectTransform();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
