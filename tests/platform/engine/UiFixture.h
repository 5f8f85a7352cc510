/*
 * Lets a test build a canvas, place boxes or widgets on it, attach recorders and then drive the
 * input. The recorders append to one log in the order events arrive, so a single comparison covers
 * the order across several objects. Tap steps a frame itself, while a test that calls the input
 * directly steps its own.
 */
#pragma once
// Common set-up for the user-interface tests: an engine with pointer input, canvases
// and widgets placed by their rectangle on the reference canvas, and a component that
// records every pointer event it gets.
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/UiBuilders.h"

namespace engine {
// Readable values in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
}  // namespace engine

namespace uitest {

// Notes "object:Event" for every pointer event that reaches its object.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDropHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("Up"); }
    void OnPointerEnter(const engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Note("Exit"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const engine::PointerEventData& data) override {
        Note("BeginDrag");
        // Keeps a copy that a test can read after the call. Just the begin and drag events set it,
        // so it still shows the last movement once the drag has ended.
        lastData = data;
    }
    void OnDrag(const engine::PointerEventData& data) override {
        Note("Drag");
        lastData = data;
    }
    void OnEndDrag(const engine::PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(const engine::PointerEventData&) override { Note("Drop"); }

    engine::PointerEventData lastData;

private:
    // The name is read when the event arrives, so a renamed object is logged under its new name.
    void Note(const std::string& what) { log_->push_back(name() + ":" + what); }
    // Not owned: the log has to outlive the recorder.
    std::vector<std::string>* log_;
};

class UiTest : public testsupport::EngineTest {
protected:
    engine::GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        return testsupport::MakeCanvas(engine, name, sortOrder);
    }

    engine::GameObject& MakeBox(const std::string& name, engine::GameObject& parent, engine::Rect onCanvas) {
        return testsupport::MakeBox(engine, name, parent, onCanvas);
    }

    template <class T>
    T& MakeWidget(const std::string& name, engine::GameObject& parent, engine::Rect onCanvas) {
        // The box gets its rectangle first, so the component is added to an object that is already
        // placed.
        return MakeBox(name, parent, onCanvas).AddComponent<T>();
    }

    PointerRecorder& Record(engine::GameObject& object) { return object.AddComponent<PointerRecorder>(log); }

    // Press and release at one point, with no frame between them, make a click without a drag.
    // Another pointer number acts as a second finger.
    void Tap(engine::Vector2 at, int pointer = 0) {
        input.PointerDown(pointer, at);
        input.PointerUp(pointer, at);
        StepFrames(1);
    }

    // Built from the base class's engine, which exists before the members here.
    engine::PointerInput input{engine};
    std::vector<std::string> log;
};

}  // namespace uitest
