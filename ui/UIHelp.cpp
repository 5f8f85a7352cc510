/*
 * Shrinks its own transform once at start, and leaves it alone when the panel reaches the
 * reference size.
 */
#include "ui/UIHelp.h"

#include "foundation/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

void UIHelp::Start() {
    engine::Transform* parent = transform().parent();
    engine::Transform* panel = parent ? parent->parent() : nullptr;
    const auto* rect = panel ? panel->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        Log::printc("UIHelp: no panel two levels up on ", gameObject().name);
        return;
    }
    const engine::Vector2 size = rect->rect().size();
    // Zero means no scaling. Width is tested first: 720 x 1600 gives 720 / 1080, about 0.67, and
    // the height is not consulted.
    float scale = 0;
    if (size.x < kDesignWidth) {
        scale = size.x / kDesignWidth;
    } else if (size.y < kDesignHeight) {
        scale = size.y / kDesignHeight;
    }
    if (scale > 0) transform().SetLocalScale({scale, scale, scale});
}
