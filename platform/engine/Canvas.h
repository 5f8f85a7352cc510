#pragma once
// The root of a set of widgets drawn over the world on the 1080 x 1920 reference
// canvas. Canvases draw (and take the pointer) in sort order, higher on top; within
// one canvas, later in the hierarchy (depth first, by sibling index) is on top.
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Engine;
class Widget;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortOrder = 0;

    // A root canvas sits at the centre of the reference screen, so the world positions
    // of its widgets are canvas pixels.
    void Awake() override;

    // Active, enabled canvases, bottom first; equal sort orders keep creation order.
    static std::vector<Canvas*> InDrawOrder(const Engine& engine);
    // Active, enabled widgets of every canvas, bottom first: the drawing order, and the
    // reverse of the order in which the pointer looks for a target.
    static std::vector<Widget*> WidgetsInDrawOrder(const Engine& engine);
    // This canvas's own widgets in hierarchy order; a nested canvas's are its own.
    void CollectWidgets(std::vector<Widget*>& out) const;
};

}  // namespace engine
