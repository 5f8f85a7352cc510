/*
 * Gathers the widgets of each canvas and orders them for drawing and for the pointer. Sorting
 * canvases and appending each one's widgets in turn gives the bottom-first list of
 * WidgetsInDrawOrder. Both that path and raycastTargets go through widgetsInHierarchy, whose
 * cached walk is shared and is redone when the engine's hierarchy version differs.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Widget.h"

namespace engine {

void Canvas::Awake() {
    if (!transform().parent()) transform().SetLocalPosition({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, 0});
}

std::vector<Canvas*> Canvas::InDrawOrder(const Engine& engine) {
    return InDrawOrder(engine.FindObjectsOfType<Canvas>());
}

std::vector<Canvas*> Canvas::InDrawOrder(std::vector<Canvas*> canvases) {
    std::erase_if(canvases, [](Canvas* canvas) { return !canvas->enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

std::vector<Widget*> Canvas::WidgetsInDrawOrder(const Engine& engine) {
    std::vector<Widget*> widgets;
    for (Canvas* canvas : InDrawOrder(engine)) canvas->CollectWidgets(widgets);
    return widgets;
}

void Canvas::CollectWidgets(std::vector<Widget*>& out) const {
    // The cached list ignores the enabled state of widgets, so it is tested here at each call.
    for (Widget* widget : widgetsInHierarchy()) {
        if (widget->isActiveAndEnabled()) out.push_back(widget);
    }
}

const std::vector<Widget*>& Canvas::widgetsInHierarchy() const {
    const uint64_t version = gameObject().engine().hierarchyVersion();
    std::vector<Widget*>& widgets = cache_.widgets;
    if (cache_.known && cache_.version == version) return widgets;
    widgets.clear();
    // Rebuilt targets start with known_ false, so their old screen rectangles go too.
    cache_.targets.clear();
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (!object.activeInHierarchy() || object.IsDestroyed()) return;
        // A nested canvas ends the walk for its whole branch, so no widget is listed under two
        // canvases.
        if (&object != &gameObject() && object.GetComponent<Canvas>()) return;
        for (Widget* widget : object.GetComponents<Widget>()) widgets.push_back(widget);
        for (Transform* child : object.transform().children()) visit(child->gameObject());
    };
    visit(gameObject());
    for (Widget* widget : widgets) {
        if (RectTransform* rect = widget->rectTransform()) cache_.targets.emplace_back(*widget, *rect);
    }
    cache_.version = version;
    cache_.known = true;
    return widgets;
}

const std::vector<Canvas::RaycastTarget>& Canvas::raycastTargets() const {
    // Called only to refresh the cache, since targets are built from the same walk.
    widgetsInHierarchy();
    return cache_.targets;
}

bool Canvas::RaycastTarget::CatchesPointerAt(Vector2 screenPoint) const {
    if (!widget_->raycastTarget || !widget_->isActiveAndEnabled()) return false;
    const unsigned moved = rect_->transform().changeCount();
    const uint64_t layout = rect_->gameObject().engine().layoutVersion();
    // Either counter differing forces a new rectangle; known_ covers the first query, when both
    // could match their initial 0.
    if (!known_ || moved != transformChange_ || layout != layoutVersion_) {
        screenRect_ = rect_->worldRect();
        transformChange_ = moved;
        layoutVersion_ = layout;
        known_ = true;
    }
    return screenRect_.Contains(screenPoint);
}

}  // namespace engine
