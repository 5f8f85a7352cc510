#include "platform/engine/Canvas.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Widget.h"

namespace engine {

void Canvas::Awake() {
    if (!transform().parent()) transform().SetLocalPosition({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, 0});
}

std::vector<Canvas*> Canvas::InDrawOrder(const Engine& engine) {
    std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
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
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (!object.activeInHierarchy() || object.IsDestroyed()) return;
        if (&object != &gameObject() && object.GetComponent<Canvas>()) return;
        for (Widget* widget : object.GetComponents<Widget>()) {
            if (widget->isActiveAndEnabled()) out.push_back(widget);
        }
        for (Transform* child : object.transform().children()) visit(child->gameObject());
    };
    visit(gameObject());
}

}  // namespace engine
