#pragma once
// Pointer input (fingers, or the mouse as a finger) for the user interface. Raw events
// are queued with positions in pixels of the 1080 x 1920 reference screen (origin at
// the lower left, y up) and delivered in the frame's input phase to the topmost widget
// under the pointer that catches it (see Canvas for what is on top).
//
// Delivery, per pointer; "the handler" of an event is the first object from the hit
// widget's object up through its parents with an active, enabled component that
// implements the handler interface, and every such component on that object gets it:
//   down   enter (on each newly hovered object, from the hit one up), then pointer down
//          to the handler; the object that took the down (or else the click handler)
//          becomes the pressed object, and the drag handler is remembered;
//   move   of a pointer that is down: exit/enter as the hovered objects change; once
//          the pointer is kDragThreshold pixels or more from where it went down, begin
//          drag on the remembered drag handler, then drag on every move;
//   up     pointer up to the pressed object; click to it when no drag began and the
//          pointer is still over it (its click handler); when a drag began, drop to
//          the drop handler under the pointer, then end drag; last, exit on every
//          hovered object (a lifted finger hovers nothing).
// Moves of a pointer that is not down are ignored. With multi-touch off, only the
// first pointer down counts until it is lifted; the others are dropped.
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"

namespace engine {

class Canvas;
class GameObject;

class PointerInput : public EngineSystem {
public:
    static constexpr float kDragThreshold = 10;  // reference pixels

    enum class Phase { Down, Move, Up };
    struct RawEvent {
        Phase phase = Phase::Down;
        int pointerId = 0;
        Vector2 position;  // reference pixels
    };

    // Joins the engine's frame loop for its lifetime.
    explicit PointerInput(Engine& engine);
    ~PointerInput() override;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // The pointer input of this process (the one made last and still alive), or null.
    static PointerInput* Current();

    // A window shows the reference screen scaled to fit, centred, with bars on the long
    // side. Window pixels have the origin at the upper left, y down.
    static Vector2 WindowToReference(Vector2 windowPixel, int windowWidth, int windowHeight);
    static Vector2 ReferenceToWindow(Vector2 referencePixel, int windowWidth, int windowHeight);

    bool multiTouchEnabled = true;

    void Enqueue(RawEvent event) { queue_.push_back(event); }
    void PointerDown(int pointerId, Vector2 position) { Enqueue({Phase::Down, pointerId, position}); }
    void PointerMove(int pointerId, Vector2 position) { Enqueue({Phase::Move, pointerId, position}); }
    void PointerUp(int pointerId, Vector2 position) { Enqueue({Phase::Up, pointerId, position}); }
    size_t queuedEventCount() const { return queue_.size(); }

    // The topmost widget object that catches the pointer at this point, or null.
    GameObject* Raycast(Vector2 position) const;

    // The primary pointer (the earliest one still down, or the last one lifted), for
    // code that polls each frame: went down or up during this frame's input, is down.
    bool GetPointerDown() const { return primaryDown_; }
    bool GetPointerUp() const { return primaryUp_; }
    bool GetPointer() const { return primaryId_.has_value(); }
    Vector2 pointerPosition() const { return primaryPosition_; }
    int pressedPointerCount() const { return static_cast<int>(pointers_.size()); }
    // A pointer that went down on this object is still down and over it (a button
    // shows its pressed look).
    bool IsPressed(const GameObject& object) const;
    // While the pointer is down: the widget object its press landed on, whether or not
    // anything took the press; null when it landed on no widget.
    GameObject* PressHit(int pointerId) const;

    void OnFrameInput() override;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Handle<GameObject>> hovered;  // the hit object, then its parents
        Handle<GameObject> press;
        Handle<GameObject> pressHit;
        Handle<GameObject> drag;
        bool eligibleForClick = true;
    };

    void Deliver(const RawEvent& event);
    void Down(int id, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Up(int id, Vector2 position);
    void Hover(Pointer& pointer, GameObject* hit);

    Engine& engine_;
    // Every active canvas, as of hierarchy version canvasesVersion_.
    mutable std::vector<Canvas*> canvases_;
    mutable uint64_t canvasesVersion_ = 0;
    mutable bool canvasesKnown_ = false;
    std::vector<RawEvent> queue_;
    std::map<int, Pointer> pointers_;
    std::vector<int> downOrder_;  // pointer ids in the order they went down
    std::optional<int> primaryId_;
    Vector2 primaryPosition_;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
};

}  // namespace engine
