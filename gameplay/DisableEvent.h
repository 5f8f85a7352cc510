#pragma once
// Hides its object when an animation calls it as an event.
#include "platform/engine/Component.h"

class DisableEvent : public engine::Component {
public:
    void DisableObject();
};
