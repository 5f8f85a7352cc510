#pragma once
// The full-screen touch area: the first drag of a scene starts play, a drag at a start
// line lets the vehicle drive on, and horizontal drags steer it.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"

class Player;

class PlayerControl : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IDropHandler {
public:
    engine::Handle<Player> playerObj;
    bool bMouseDown = false;
    engine::Vector3 lastPostion;

    void OnPointDown();
    void OnPointUp();
    void OnPointLeft();
    void OnBeginDrag();
    void OnDrag();
    void OnDrop() {}
    // The pointer relative to the screen centre, in reference pixels.
    engine::Vector3 GetCorrectedMousePos() const;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnDrop(const engine::PointerEventData& eventData) override;

private:
    engine::Vector2 pointer_;  // the pointer of the event being handled
};
