/*
 * Forwards a behaviour's requests to the object that owns it and to that object's engine. Routines
 * and delayed calls are filed under the component's own pointer, which is how they can later be
 * stopped together. Without an owner these requests do nothing or return an empty handle.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace engine {

// The owner and the awoken, started and enabled-called flags are not copied, so a clone goes
// through Awake, OnEnable and Start on its own.
Component::Component(const Component& other)
    : Object(other), frameHooks_(other.frameHooks_), enabled_(other.enabled_) {}

// The four accessors below need an attached component, as they dereference owner_ without a test.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(const std::string& tag) const { return owner_->tag == tag; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no owner only the flag changes, and ActivateComponent reads it later.
    if (owner_) owner_->engine().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->activeInHierarchy() && !owner_->IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || IsDestroyed() || owner_->IsDestroyed() || !owner_->activeInHierarchy()) {
        Console::Warning("routine refused: object \"" + (owner_ ? owner_->name : std::string("?")) +
                         "\" is inactive or destroyed");
        return {};
    }
    return owner_->engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (owner_) owner_->engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner_) owner_->engine().routines().StopAllOf(this);
}

InvokeHandle Component::Invoke(std::function<void()> action, float delaySeconds) {
    // Unlike StartRoutine, this accepts a component on an inactive object and refuses without a
    // warning.
    if (!owner_ || IsDestroyed()) return {};
    return owner_->engine().routines().Invoke(this, std::move(action), delaySeconds, -1);
}

InvokeHandle Component::InvokeRepeating(std::function<void()> action, float delaySeconds, float intervalSeconds) {
    if (!owner_ || IsDestroyed()) return {};
    return owner_->engine().routines().Invoke(this, std::move(action), delaySeconds, intervalSeconds);
}

void Component::CancelInvoke(const InvokeHandle& handle) {
    if (owner_) owner_->engine().routines().CancelInvoke(handle);
}

void Component::CancelInvoke() {
    if (owner_) owner_->engine().routines().CancelInvokesOf(this);
}

bool Component::IsInvoking() const { return owner_ && owner_->engine().routines().HasInvokesOf(this); }

void Component::RegisterMessageHandler(const std::string& method, std::function<void(const std::string&)> handler) {
    if (!owner_) return;
    // One handler is kept per method name on the object, so a later registration replaces the
    // earlier one, even from another component.
    owner_->messageHandlers_[method] = {Handle<Component>(this), std::move(handler)};
}

}  // namespace engine
