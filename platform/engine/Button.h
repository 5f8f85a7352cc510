#pragma once
// A widget that runs its click listeners when tapped (pointer down and up on it without
// a drag in between) while interactable. While pressed, the image on the same object
// shows `pressedSprite` (or a darker tint without one).
#include <memory>

#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"
#include "platform/engine/Widget.h"

namespace engine {

class Sprite;

class Button : public Widget, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    bool interactable = true;
    std::shared_ptr<Sprite> pressedSprite;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
