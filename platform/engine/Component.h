#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks in this order:
//
//   Awake        once, when the object is first active in the hierarchy. Objects made
//                by a scene load or a template get every Awake of the batch before
//                any of them starts.
//   OnEnable     each time the component becomes enabled on an active object
//                (right after Awake the first time).
//   Start        once, before the component's first FixedUpdate or Update: at the
//                start of the next frame phase after it was enabled. A component made
//                during Update starts at the beginning of the next frame.
//   FixedUpdate  every fixed step (1/70 s of game time in the game), before physics.
//   OnTriggerEnter / OnTriggerExit / OnCollisionEnter
//                after the physics step that produced them, never inside it.
//   Update       once a frame.
//   LateUpdate   once a frame, after routines and delayed calls.
//   OnDisable    when it stops being enabled on an active object, and before OnDestroy.
//   OnDestroy    at the end of the frame the object (or the component) was destroyed
//                in; at once when the component alone is removed.
//   OnApplicationFocus / OnApplicationPause between frames, when the app loses or regains
//                the focus, or pauses or resumes (window, script; see AppLifecycle.h).
//
// A destroyed component gets no further hooks; its routines and delayed calls stop at
// once. Disabling a component stops its updates but not its routines; deactivating or
// destroying the object stops both.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines: the first step runs inside this call. Refused (invalid handle and a log
    // line) when the object is inactive or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls on game time; a repeating call keeps its own beat (no drift).
    InvokeHandle Invoke(std::function<void()> action, float delaySeconds);
    InvokeHandle InvokeRepeating(std::function<void()> action, float delaySeconds, float intervalSeconds);
    void CancelInvoke(const InvokeHandle& handle);
    void CancelInvoke();  // all of this component's delayed calls
    bool IsInvoking() const;

    // Host messages to this object's name with this method name reach the handler.
    void RegisterMessageHandler(const std::string& method, std::function<void(const std::string&)> handler);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // After a clone, points references into the original tree at the clone's
    // counterparts. Components holding handles to objects of their own tree override it.
    virtual void RemapReferences(const class CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class Engine;

    // The per-frame hooks the engine calls. A class that keeps Component's empty one
    // is left out of that phase; unknown classes get all of them.
    enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    template <class T>
    static constexpr uint8_t FrameHooksOf();

    GameObject* owner_ = nullptr;
    uint8_t frameHooks_ = kAllFrameHooks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
};

// Name lookup finds Component's own hook exactly when no class between T and Component
// declares one; an override that cannot be named here (not public, ambiguous) counts
// as present.
template <class T>
constexpr uint8_t Component::FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires {
                      { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                  })
        hooks |= kFixedUpdateHook;
    if constexpr (!requires {
                      { &T::Update } -> std::same_as<void (Component::*)()>;
                  })
        hooks |= kUpdateHook;
    if constexpr (!requires {
                      { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                  })
        hooks |= kLateUpdateHook;
    return hooks;
}

}  // namespace engine
