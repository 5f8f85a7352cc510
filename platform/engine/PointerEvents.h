#pragma once
// What a widget learns about a pointer, and the handler interfaces a component
// implements to receive pointer events from PointerInput. A component may implement
// any number of them; see PointerInput.h for when each one is called.
#include "platform/engine/MathTypes.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // reference-screen pixels, origin at the lower left
    Vector2 delta;          // movement since the pointer's previous event
    Vector2 pressPosition;  // where the pointer went down
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that took the press, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};

}  // namespace engine
