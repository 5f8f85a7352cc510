/*
 * Gives its object a RectTransform when it has none, and finds the live canvases and their widgets
 * by searching afresh on each call.
 */
#include "platform/engine/WorldCanvas.h"

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Widget.h"

namespace engine {

void WorldCanvas::Awake() {
    if (gameObject().GetComponent<RectTransform>()) return;
    // Keeps the object where it is: only its children anchor to it.
    const Vector3 position = transform().localPosition();
    gameObject().AddComponent<RectTransform>().SetSizeDelta({0, 0});
    // Restores the position saved before the RectTransform was added and sized, so neither step
    // can shift the object.
    transform().SetLocalPosition(position);
}

std::vector<WorldCanvas*> WorldCanvas::All(const Engine& engine) {
    std::vector<WorldCanvas*> canvases = engine.FindObjectsOfType<WorldCanvas>();
    std::erase_if(canvases, [](WorldCanvas* canvas) { return !canvas->isActiveAndEnabled(); });
    return canvases;
}

void WorldCanvas::CollectWidgets(std::vector<Widget*>& out) const {
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        // Returning here skips the whole subtree, not just this object.
        if (!object.activeInHierarchy() || object.IsDestroyed()) return;
        for (Widget* widget : object.GetComponents<Widget>()) {
            if (widget->isActiveAndEnabled()) out.push_back(widget);
        }
        // Children come after their parent's own widgets, which is what puts them later in the
        // list.
        for (Transform* child : object.transform().children()) visit(child->gameObject());
    };
    visit(gameObject());
}

}  // namespace engine
