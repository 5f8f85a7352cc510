/*
 * Passes clicks to the listeners while the button is interactable and active.
 */
#include "platform/engine/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
