#pragma once
// Puts the widgets under its object into the 3D world: texts and images drawn at the
// object's position, with depth (a nearer solid hides them), always facing the camera,
// `pixelsPerUnit` canvas pixels to one world unit. Widget positions and sizes under it
// are canvas pixels relative to the object, as on a screen canvas: the object needs a
// RectTransform for them to anchor to, so give it one before its widgets (Awake adds
// one of no size when it has none). World widgets are seen, not tapped.
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Engine;
class Widget;

class WorldCanvas : public Component {
public:
    float pixelsPerUnit = 100;

    void Awake() override;

    // Active, enabled world canvases.
    static std::vector<WorldCanvas*> All(const Engine& engine);
    // Its active, enabled widgets in hierarchy order (later on top).
    void CollectWidgets(std::vector<Widget*>& out) const;
};

}  // namespace engine
