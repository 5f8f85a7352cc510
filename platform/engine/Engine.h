#pragma once
// The engine: owns every scene object, runs the frame loop, loads scenes, and hands
// host messages and plug-in callbacks to the main thread.
//
// Step() runs one frame in this order:
//   1. game time advances by one frame interval (times the time scale);
//   2. systems take their queued input (pointer events);
//   3. pending Starts;
//   4. every fixed step that fell due: FixedUpdate, then each system's physics step and
//      contact delivery; fixed steps are counted as whole steps, so none drifts;
//   5. pending Starts, then Update;
//   6. routines and delayed calls;
//   7. LateUpdate;
//   8. host messages, then main-thread callbacks posted by other threads;
//   9. end of frame: destroyed objects run OnDisable/OnDestroy and are freed;
//  10. a requested scene load: every object not marked to survive is destroyed (with
//      its hooks) before the new scene is built; all its Awakes run before any Start;
//  11. systems' end of frame (the store commits its changes).
//
// Between frames, never inside Step(): the app's focus and pause changes (from the
// window, a script or a replay) reach every active component, in waking order, before
// the next frame's step 1; AppLifecycle.h gives their order. While the window pauses
// the app it steps no frames, so game time stands still.
//
// During FixedUpdate and contact hooks Time::time() reads the fixed-step time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/LockedQueue.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Template.h"

namespace engine {

class KeyValueStore;

// A platform service driven by the frame loop (physics, pointer input, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameInput() {}
    virtual void OnFixedStep(double /*stepSeconds*/) {}
    virtual void OnFrameEnd() {}
    // An object leaves the world: deactivated or destroyed (before its hooks run).
    virtual void OnObjectRemoved(GameObject& /*object*/) {}
};

struct HostMessage {
    std::string objectName;
    std::string method;
    std::string argument;
};

// Maps objects and components of a cloned tree to their clones.
class CloneMap {
public:
    GameObject* Map(const GameObject* original) const;
    Component* Map(const Component* original) const;
    template <class T>
    Handle<T> Map(const Handle<T>& original) const {
        T* raw = original.get();
        if (!raw) return {};
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return Handle<T>(static_cast<T*>(Map(static_cast<const GameObject*>(raw))));
        } else {
            return Handle<T>(static_cast<T*>(Map(static_cast<const Component*>(raw))));
        }
    }
    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the one made last and still alive). Throws
    // std::logic_error when there is none; CurrentOrNull answers null instead.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- objects ---------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Active objects only, in creation order.
    GameObject* Find(const std::string& name) const;
    GameObject* FindIncludingInactive(const std::string& name) const;
    std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Deferred to the end of the frame (children too); delay in game seconds.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    size_t objectCount() const { return objects_.size(); }
    // Bumped whenever the set or shape of the hierarchy changes: an object created,
    // destroyed, re-parented, re-ordered, activated or deactivated, a component added or
    // removed. A cache of something found by walking the hierarchy (the pointer's
    // raycast targets) is good while this stays the same.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChanged() { ++hierarchyVersion_; }
    // Bumped by every change of a widget rectangle's anchors, pivot, size or anchored
    // position (a move through the Transform shows in its changeCount instead).
    uint64_t layoutVersion() const { return layoutVersion_; }
    void NoteLayoutChanged() { ++layoutVersion_; }

    // --- templates and clones --------------------------------------------------------
    GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    // A deep copy of a live object; handles inside point into the clone. Named like the
    // original with the suffix "(Clone)".
    GameObject& Clone(GameObject& original, Transform* parent = nullptr);
    GameObject& Clone(GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    static constexpr const char* kCloneSuffix = "(Clone)";

    // --- scenes ----------------------------------------------------------------------
    void RegisterScene(std::string name, int buildIndex, SceneBuilder build);
    // Takes effect at the end of the frame.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Loads at once, outside a frame (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // --- frame loop and time ---------------------------------------------------------
    void Step();
    uint64_t frameCount() const { return frameCount_; }
    double time() const { return inFixedStep_ ? fixedTime() : time_; }
    double frameTime() const { return time_; }
    double fixedTime() const { return static_cast<double>(fixedSteps_) * fixedDeltaTime_; }
    uint64_t fixedStepCount() const { return fixedSteps_; }
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return frameInterval(); }
    double frameInterval() const { return 1.0 / targetFrameRate_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(double seconds);
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    bool inFixedStep() const { return inFixedStep_; }
    // Real time since start, separate from game time. Tests may replace the source.
    double realtimeSinceStartup() const;
    void SetRealTimeSource(std::function<double()> source) { realTime_ = std::move(source); }

    // --- services ----------------------------------------------------------------------
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    RoutineRunner& routines() { return routines_; }
    // The engine's random source (engine::Random draws from the current engine's), so
    // each world has its own; seeded 1 until InitState seeds it.
    std::mt19937& randomGenerator() { return random_; }
    // The persistent store; committed at the end of every frame.
    void SetStore(std::unique_ptr<KeyValueStore> store);
    // Throws std::logic_error before SetStore.
    KeyValueStore& store();
    bool hasStore() const { return static_cast<bool>(store_); }

    // Any thread: a host message for a named object, delivered on the main thread.
    void PostHostMessage(HostMessage message) { hostMessages_.Push(std::move(message)); }
    // Any thread: an action run on the main thread in this or the next frame.
    void PostToMainThread(std::function<void()> action) { mainThread_.Push(std::move(action)); }

    // Focus and pause, sent to every active component at once; called between frames
    // (AppLifecycle sends them in their order).
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    // Objects of template prototypes (see Template::Inspect).
    GameObject& CreatePrototypeRoot(std::string name);
    uint64_t serial() const { return serial_; }
    // Writes to any transform of this engine so far: while it stands still, no
    // Transform::changeCount() has moved.
    uint64_t transformWriteCount() const { return transformWrites_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnComponentAttached(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void OnHierarchyActivation(GameObject& object, bool nowActive);
    void SetComponentEnabled(Component& component, bool enabled);
    void RemoveComponentNow(Component& component);
    void MarkForDestroy(GameObject& object);
    void RunPendingStarts();
    void Awaken(Component& component);
    void RunPhase(const std::vector<Component*>& phase, void (Component::*hook)());
    void RunFixedSteps();
    void DeliverHostMessages();
    void FinishDestruction();
    void ApplySceneLoad();
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    GameObject& CloneTree(GameObject& original, Transform* parent, CloneMap& map);
    void StopBehaviourOf(GameObject& object);
    void ForEachInTree(GameObject& root, const std::function<void(GameObject&)>& visit);

    struct SceneInfo {
        std::string name;
        int buildIndex = 0;
        SceneBuilder build;
    };

    uint64_t serial_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    uint64_t hierarchyVersion_ = 0;
    uint64_t layoutVersion_ = 0;
    std::vector<std::unique_ptr<GameObject>> prototypes_;
    std::vector<Component*> updatable_;      // awoken components, in waking order
    std::vector<Component*> fixedUpdaters_;  // those of them with a FixedUpdate, and so on
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Component*> batchPending_;
    std::vector<std::pair<Handle<GameObject>, double>> delayedDestroy_;
    std::vector<Component*> removedComponents_;
    bool destroyPending_ = false;
    int batchDepth_ = 0;
    int prototypeDepth_ = 0;
    std::vector<EngineSystem*> systems_;
    std::vector<SceneInfo> scenes_;
    std::optional<std::string> pendingScene_;
    std::string activeScene_;
    int activeSceneIndex_ = -1;
    int sceneLoads_ = 0;
    std::unique_ptr<KeyValueStore> store_;
    LockedQueue<HostMessage> hostMessages_;
    LockedQueue<std::function<void()>> mainThread_;
    RoutineRunner routines_;
    std::mt19937 random_{1u};

    uint64_t frameCount_ = 0;
    double time_ = 0;
    double deltaTime_ = 0;
    uint64_t fixedSteps_ = 0;
    double fixedDeltaTime_ = 0.02;
    int targetFrameRate_ = 60;
    double timeScale_ = 1;
    bool inFixedStep_ = false;
    uint64_t transformWrites_ = 0;
    std::function<double()> realTime_;
};

template <class T>
T* Engine::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        for (T* each : object->GetComponents<T>()) found.push_back(each);
    }
    return found;
}

}  // namespace engine
