/*
 * Turns the dial's local rotation into a point on the ring by rotating the up vector: an unturned
 * dial puts the marker at centre.y + radius.
 */
#include "ui/RingPointer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

void RingPointer::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!dial || !rect) return;
    const engine::Vector3 up = dial->transform().localRotation() * engine::Vector3{0, 1, 0};
    rect->SetAnchoredPosition({centre.x + radius * up.x, centre.y + radius * up.y});
}

void RingPointer::RemapReferences(const engine::CloneMap& map) { dial = map.Map(dial); }
