/*
 * Turns queued raw pointer events into handler calls on widget objects. OnFrameInput empties the
 * queue through Deliver, which passes events on to Down, Move or Up; these find the object under
 * the point with Raycast, let Hover send enter and exit, and reach components through the
 * templates at the top. An entry in pointers_ lasts from a pointer's down to its lift and carries
 * the press, drag and hover objects between events. Beside it, downOrder_ and the primary fields
 * serve code that polls.
 */
#include "platform/engine/PointerInput.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Widget.h"

namespace engine {

namespace {

PointerInput* g_current = nullptr;

// The enabled components of an object that implement handler interface I.
template <class I>
std::vector<std::pair<Component*, I*>> HandlersOn(GameObject& object) {
    std::vector<std::pair<Component*, I*>> found;
    if (object.IsDestroyed() || !object.activeInHierarchy()) return found;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(component.get())) found.emplace_back(component.get(), handler);
    }
    return found;
}

template <class I>
GameObject* HandlerObject(GameObject* from) {
    // An object whose matching components are all disabled is passed over, so its parent can take
    // the event.
    for (GameObject* up = from; up; up = up->transform().parent() ? &up->transform().parent()->gameObject() : nullptr) {
        if (!HandlersOn<I>(*up).empty()) return up;
    }
    return nullptr;
}

// Calls every handler on the object; a handler that an earlier one disabled is skipped.
template <class I, class Call>
bool Execute(GameObject* object, Call call) {
    if (!object) return false;
    // The list is taken before the first call, so a component that a handler adds does not get
    // this event.
    const auto handlers = HandlersOn<I>(*object);
    for (const auto& [component, handler] : handlers) {
        if (component->isActiveAndEnabled()) call(*handler);
    }
    return !handlers.empty();
}

// Sends to the first object from `from` upwards that handles I; gives that object.
template <class I, class Call>
GameObject* ExecuteHierarchy(GameObject* from, Call call) {
    GameObject* target = HandlerObject<I>(from);
    Execute<I>(target, call);
    return target;
}

std::vector<GameObject*> ChainOf(GameObject* hit) {
    std::vector<GameObject*> chain;
    for (Transform* up = hit ? &hit->transform() : nullptr; up; up = up->parent()) chain.push_back(&up->gameObject());
    return chain;
}

}  // namespace

PointerInput::PointerInput(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
    g_current = this;
}

PointerInput::~PointerInput() {
    engine_.RemoveSystem(*this);
    // Destroying an older instance leaves a newer one current.
    if (g_current == this) g_current = nullptr;
}

PointerInput* PointerInput::Current() { return g_current; }

Vector2 PointerInput::WindowToReference(Vector2 windowPixel, int windowWidth, int windowHeight) {
    // The smaller ratio fits both sides. With the 1080 x 1920 reference, a 540 x 1200 window gives
    // min(0.5, 0.625) = 0.5 and bars of 120 pixels above and below, so window point (270, 120)
    // becomes (540, 1920), the top centre.
    const float scale = std::min(windowWidth / Canvas::kReferenceWidth, windowHeight / Canvas::kReferenceHeight);
    if (!(scale > 0)) return {};
    const float offsetX = (windowWidth - Canvas::kReferenceWidth * scale) * 0.5f;
    const float offsetY = (windowHeight - Canvas::kReferenceHeight * scale) * 0.5f;
    return {(windowPixel.x - offsetX) / scale, Canvas::kReferenceHeight - (windowPixel.y - offsetY) / scale};
}

// Inverse of WindowToReference; scale and offsets must be computed the same way in both.
Vector2 PointerInput::ReferenceToWindow(Vector2 referencePixel, int windowWidth, int windowHeight) {
    const float scale = std::min(windowWidth / Canvas::kReferenceWidth, windowHeight / Canvas::kReferenceHeight);
    if (!(scale > 0)) return {};
    const float offsetX = (windowWidth - Canvas::kReferenceWidth * scale) * 0.5f;
    const float offsetY = (windowHeight - Canvas::kReferenceHeight * scale) * 0.5f;
    return {referencePixel.x * scale + offsetX, (Canvas::kReferenceHeight - referencePixel.y) * scale + offsetY};
}

GameObject* PointerInput::Raycast(Vector2 position) const {
    // The canvases and their widgets are found once and kept while the hierarchy stays
    // as it is; enabled flags, raycast flags and rectangles are read live below.
    if (!canvasesKnown_ || canvasesVersion_ != engine_.hierarchyVersion()) {
        canvases_ = engine_.FindObjectsOfType<Canvas>();
        canvasesVersion_ = engine_.hierarchyVersion();
        canvasesKnown_ = true;
    }
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(canvases_);
    // Both loops run from last drawn to first, so the first target that catches the point is the
    // one on top.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Canvas::RaycastTarget>& targets = (*canvas)->raycastTargets();
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            if (it->CatchesPointerAt(position)) return &it->widget().gameObject();
        }
    }
    return nullptr;
}

void PointerInput::OnFrameInput() {
    // Cleared even when nothing is queued, so a flag lasts one frame; a quick tap can set both in
    // the same frame.
    primaryDown_ = false;
    primaryUp_ = false;
    // A handler may queue more input; it waits for the next frame.
    std::vector<RawEvent> events;
    events.swap(queue_);
    for (const RawEvent& event : events) Deliver(event);
}

void PointerInput::Deliver(const RawEvent& event) {
    const bool known = pointers_.count(event.pointerId) > 0;
    switch (event.phase) {
        case Phase::Down:
            if (known) Up(event.pointerId, event.position);  // its lift was lost
            // A dropped pointer gets no entry in pointers_, so its later moves and lift are
            // ignored as unknown.
            if (!multiTouchEnabled && !pointers_.empty()) return;
            Down(event.pointerId, event.position);
            break;
        case Phase::Move:
            if (!known) return;
            Move(pointers_.at(event.pointerId), event.position);
            break;
        case Phase::Up:
            if (!known) return;
            Up(event.pointerId, event.position);
            break;
    }
    // This serves down and move; on a lift primaryId_ has already moved on, so Up sets the
    // position itself.
    if (primaryId_ && *primaryId_ == event.pointerId) primaryPosition_ = event.position;
}

void PointerInput::Hover(Pointer& pointer, GameObject* hit) {
    const std::vector<GameObject*> chain = ChainOf(hit);
    const auto inChain = [&](GameObject* object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    // The new chain is stored only after the calls, so IsPressed asked from an enter or exit
    // handler still answers by the old one. Objects in both chains hear nothing: moving between
    // two children of one panel exits the first, enters the second and leaves the panel alone.
    const auto old = pointer.hovered;
    for (const auto& handle : old) {
        GameObject* object = handle.get();
        if (object && !inChain(object)) {
            Execute<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
        }
    }
    for (GameObject* object : chain) {
        const bool wasHovered =
            std::any_of(old.begin(), old.end(), [&](const auto& each) { return each.get() == object; });
        if (!wasHovered)
            Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
    }
    pointer.hovered.assign(chain.begin(), chain.end());
}

bool PointerInput::IsPressed(const GameObject& object) const {
    for (const auto& [id, pointer] : pointers_) {
        if (!pointer.press.valid() || pointer.press.get() != &object) continue;
        // The chain includes the hit object's parents, so a button stays pressed while the pointer
        // is over its label.
        for (const Handle<GameObject>& hovered : pointer.hovered) {
            if (hovered.valid() && hovered.get() == &object) return true;
        }
    }
    return false;
}

GameObject* PointerInput::PressHit(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : found->second.pressHit.get();
}

void PointerInput::Down(int id, Vector2 position) {
    Pointer& pointer = pointers_[id];
    pointer.data = {};
    pointer.data.pointerId = id;
    pointer.data.position = position;
    pointer.data.pressPosition = position;
    downOrder_.push_back(id);
    // Only a pointer that goes down while no other is held raises primaryDown_; one promoted later
    // in Up does not.
    if (downOrder_.size() == 1) {
        primaryId_ = id;
        primaryDown_ = true;
    }

    GameObject* hit = Raycast(position);
    pointer.pressHit = Handle<GameObject>(hit);
    Hover(pointer, hit);
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
    // Without a down handler the click handler takes the press, since Up clicks only the pressed
    // object. The press is recorded after the down calls, so OnPointerDown sees a null
    // pointerPress.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    pointer.press = Handle<GameObject>(press);
    pointer.data.pointerPress = press;
    pointer.drag = Handle<GameObject>(HandlerObject<IDragHandler>(hit));
    pointer.eligibleForClick = true;
}

void PointerInput::Move(Pointer& pointer, Vector2 position) {
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    Hover(pointer, Raycast(position));

    GameObject* drag = pointer.drag.valid() ? pointer.drag.get() : nullptr;
    if (!drag) return;
    // Distance is measured from the press point, not summed along the path: an offset of (6, 8)
    // has length 10 and starts the drag.
    if (!pointer.data.dragging && (position - pointer.data.pressPosition).Length() >= kDragThreshold) {
        pointer.data.dragging = true;
        pointer.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
        // When another object takes the drag, the pressed one gets its pointer up now and is
        // forgotten, so Up does not send a second. An object with both roles stays pressed until
        // the lift.
        if (pointer.press.valid() && pointer.press.get() != drag) {
            Execute<IPointerUpHandler>(pointer.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
            pointer.press = {};
            pointer.data.pointerPress = nullptr;
        }
    }
    if (pointer.data.dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void PointerInput::Up(int id, Vector2 position) {
    Pointer& pointer = pointers_.at(id);
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    GameObject* hit = Raycast(position);

    GameObject* press = pointer.press.valid() ? pointer.press.get() : nullptr;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
    // The click handler is looked up afresh under the lift point. A child that took the press with
    // only a down handler blocks its parent's click, because the two objects differ.
    if (press && pointer.eligibleForClick && press == HandlerObject<IPointerClickHandler>(hit)) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
    }
    if (pointer.data.dragging) {
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(pointer.data); });
        GameObject* drag = pointer.drag.valid() ? pointer.drag.get() : nullptr;
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
    }
    // Must come before the erase, since pointer refers into the map.
    Hover(pointer, nullptr);

    pointers_.erase(id);
    const bool wasPrimary = primaryId_ && *primaryId_ == id;
    std::erase(downOrder_, id);
    if (wasPrimary) {
        primaryUp_ = true;
        primaryPosition_ = position;
        primaryId_.reset();
        // With fingers 1 and 2 down in that order, lifting 1 makes 2 primary and moves the
        // reported position to it.
        if (!downOrder_.empty()) {
            primaryId_ = downOrder_.front();
            primaryPosition_ = pointers_.at(*primaryId_).data.position;
        }
    }
}

}  // namespace engine
