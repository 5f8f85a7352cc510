#pragma once
// One star of the rating row: touching it gives its grade to the row.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"

class StarChanging;

class StarClickHandler : public engine::Component, public engine::IPointerEnterHandler {
public:
    int Grade = 0;  // 1 to 5
    engine::Handle<StarChanging> row;

    void OnPointerEnter(const engine::PointerEventData& eventData) override;
};
