#pragma once
// The root of a set of widgets drawn over the world on the 1080 x 1920 reference
// canvas. Canvases draw (and take the pointer) in sort order, higher on top; within
// one canvas, later in the hierarchy (depth first, by sibling index) is on top.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"

namespace engine {

class Engine;
class RectTransform;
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
    // The same, from every active canvas of the engine in creation order (what
    // Engine::FindObjectsOfType<Canvas> gives, which a caller may keep).
    static std::vector<Canvas*> InDrawOrder(std::vector<Canvas*> canvases);
    // Active, enabled widgets of every canvas, bottom first: the drawing order, and the
    // reverse of the order in which the pointer looks for a target.
    static std::vector<Widget*> WidgetsInDrawOrder(const Engine& engine);
    // This canvas's own active, enabled widgets in hierarchy order; a nested canvas's
    // are its own.
    void CollectWidgets(std::vector<Widget*>& out) const;
    // Every widget on this canvas's active objects in hierarchy order, enabled or not:
    // found by walking the hierarchy once, then kept until the engine's hierarchy
    // version moves (whether each is enabled, catches the pointer and where its
    // rectangle lies is for the caller to ask at the time).
    const std::vector<Widget*>& widgetsInHierarchy() const;

    // A widget that may take the pointer, with its rectangle on the screen kept until
    // the widget's transform (or an ancestor's) moves or any rectangle's layout changes.
    class RaycastTarget {
    public:
        RaycastTarget(Widget& widget, RectTransform& rect) : widget_(&widget), rect_(&rect) {}
        Widget& widget() const { return *widget_; }
        // Whether the widget catches the pointer at this reference-screen point now.
        bool CatchesPointerAt(Vector2 screenPoint) const;

    private:
        Widget* widget_;
        RectTransform* rect_;
        mutable Rect screenRect_;
        mutable unsigned transformChange_ = 0;
        mutable uint64_t layoutVersion_ = 0;
        mutable bool known_ = false;
    };
    // The widgets of widgetsInHierarchy() that have a rectangle, in the same order.
    const std::vector<RaycastTarget>& raycastTargets() const;

private:
    // A copy of a canvas (a clone) finds its own widgets.
    struct WidgetCache {
        std::vector<Widget*> widgets;
        std::vector<RaycastTarget> targets;
        uint64_t version = 0;
        bool known = false;
        WidgetCache() = default;
        WidgetCache(const WidgetCache&) {}
        WidgetCache& operator=(const WidgetCache&) {
            known = false;
            return *this;
        }
    };
    mutable WidgetCache cache_;
};

}  // namespace engine
