#pragma once
// Base of the user-interface widgets: something drawn in a RectTransform on a canvas
// that may catch the pointer. A widget with raycastTarget off lets the pointer through
// to whatever lies under it (an overlay over the touch area, for instance).
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace engine {

class Canvas;
class RectTransform;

class Widget : public Component {
public:
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this widget.
    Canvas* canvas() const;
    // Whether the pointer at this reference-screen point stops at this widget.
    bool CatchesPointerAt(Vector2 screenPoint) const;
};

}  // namespace engine
