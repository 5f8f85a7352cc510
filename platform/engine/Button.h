#pragma once
// A widget that runs its click listeners when tapped (pointer down and up on it without
// a drag in between) while interactable.
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"
#include "platform/engine/Widget.h"

namespace engine {

class Button : public Widget, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    bool interactable = true;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
