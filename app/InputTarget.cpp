/*
 * Names a press target for comparison as text, so a changed object name or parent changes the
 * result.
 */
#include "app/InputTarget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/render/Overlay.h"
#include "platform/render/PointerRouter.h"

namespace app {

namespace {

// Recurses to the root, then appends names on the way back: Button in Panel in Canvas gives
// "Canvas/Panel/Button".
std::string PathOf(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? PathOf(parent->gameObject()) + "/" + object.name : object.name;
}

}  // namespace

std::string PressTarget(const render::PointerRouter& router, const engine::PointerInput& input, engine::Vector2 at) {
    // The overlay is asked first; the raycast runs only when none took the press.
    if (const render::Overlay* overlay = router.pressedOverlay()) {
        return "overlay " + (overlay->name().empty() ? std::string("overlay") : overlay->name());
    }
    const engine::GameObject* hit = input.Raycast(at);
    return hit ? PathOf(*hit) : std::string();
}

}  // namespace app
