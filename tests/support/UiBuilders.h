#pragma once
// Canvases and widget rectangles for tests that build a user interface by hand.
#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rect.h"
#include "platform/engine/RectTransform.h"

namespace testsupport {

inline engine::GameObject& MakeCanvas(engine::Engine& engine, const std::string& name, int sortOrder = 0) {
    engine::GameObject& object = engine.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return object;
}

// An object under `parent` covering `onCanvas` (reference pixels, lower left origin),
// when the parent covers the whole canvas.
inline engine::GameObject& MakeBox(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                                   engine::Rect onCanvas) {
    engine::GameObject& object = engine.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(onCanvas.size());
    rect.SetAnchoredPosition(onCanvas.min());
    return object;
}

}  // namespace testsupport
