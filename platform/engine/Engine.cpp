/*
 * Runs the game frame by frame and owns its objects, prototypes, routines and key-value store.
 * Step moves game time on, then runs starts, fixed steps, updates, routines, late updates, host
 * messages, destruction and scene loading in that order. Creation and destruction are split in
 * two: batches hold back Awake until a whole tree is built, and destroyed objects are only marked
 * until FinishDestruction runs their hooks and frees them. Flags on each component record which
 * hooks it has had, so the paths that enable and disable it can overlap without repeating one.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/engine/Console.h"
#include "platform/engine/KeyValueStore.h"

namespace engine {

namespace {
// The engine that was constructed or stepped last; Step sets it again, so several engines can take
// turns.
Engine* g_current = nullptr;
std::atomic<uint64_t> g_nextSerial{1};
// Fixed steps that land within float noise of the frame time are due.
constexpr double kStepEpsilon = 1e-9;

double SteadySeconds() {
    using namespace std::chrono;
    // Fixed at the first call, which therefore returns about zero.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}
}  // namespace

// A pointer from outside the cloned tree is not in the map and comes back unchanged, so shared
// references survive a clone. The component overload does the same.
GameObject* CloneMap::Map(const GameObject* original) const {
    auto found = objects.find(original);
    return found == objects.end() ? const_cast<GameObject*>(original) : found->second;
}

Component* CloneMap::Map(const Component* original) const {
    auto found = components.find(original);
    return found == components.end() ? const_cast<Component*>(original) : found->second;
}

Engine::Engine()
    : serial_(g_nextSerial.fetch_add(1)),
      routines_([this] { return time(); }, [this] { return realtimeSinceStartup(); }, [this] { return frameCount_; }),
      realTime_(SteadySeconds) {
    g_current = this;
    RoutineRunner::SetCurrent(&routines_);
}

Engine::~Engine() {
    // Objects go first so their hooks may still reach the engine; no hooks run here.
    updatable_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    objects_.clear();
    prototypes_.clear();
    // The store is committed after the objects are gone, so anything their destructors write to it
    // is included.
    if (store_) store_->Commit();
    // A newer engine may have become current, and its pointer must stay.
    if (g_current == this) g_current = nullptr;
    if (RoutineRunner::Current() == &routines_) RoutineRunner::SetCurrent(nullptr);
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("Engine::Current() was called while no engine exists");
    return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

// --- objects -------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // A child of a prototype is a prototype too, whatever the depth counter says. Prototypes go
    // into their own list, which the Find calls, scene loads and FinishDestruction do not walk.
    const bool prototype = prototypeDepth_ > 0 || (parent && parent->gameObject().isPrototype());
    ref.prototype_ = prototype;
    (prototype ? prototypes_ : objects_).push_back(std::move(object));
    NoteHierarchyChanged();
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

// The counter is raised only while the root is made; later children become prototypes through
// their parent.
GameObject& Engine::CreatePrototypeRoot(std::string name) {
    ++prototypeDepth_;
    GameObject& root = CreateObject(std::move(name));
    --prototypeDepth_;
    return root;
}

// Goes through objects in creation order, so among active objects of the same name the oldest
// wins.
GameObject* Engine::Find(const std::string& name) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->name == name) return object.get();
    }
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(const std::string& name) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->name == name) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->tag == tag) found.push_back(object.get());
    }
    return found;
}

// Visits a parent before its children. The child list is read after that visit, so children it
// adds are visited too.
void Engine::ForEachInTree(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    // Copy: a visit may re-parent.
    const auto children = root.transform().children();
    for (Transform* child : children) ForEachInTree(child->gameObject(), visit);
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (object.isPrototype() || object.IsDestroyed()) return;
    if (delaySeconds > 0) {
        // The object stays fully live until the delay ends in game time: at time_ 10 a delay of
        // 2.5 falls due at 12.5. The handle lets Step notice that the object went earlier by
        // another way.
        delayedDestroy_.emplace_back(Handle<GameObject>(object), time_ + delaySeconds);
        return;
    }
    MarkForDestroy(object);
}

// Marks the whole tree at once and stops its routines and delayed calls. OnDisable, OnDestroy and
// the freeing of memory wait for FinishDestruction, so pointers held by code now running stay
// usable until then.
void Engine::MarkForDestroy(GameObject& object) {
    ForEachInTree(object, [this](GameObject& each) {
        if (each.IsDestroyed()) return;
        StopBehaviourOf(each);
        for (EngineSystem* system : systems_) system->OnObjectRemoved(each);
        each.MarkDestroyed();
    });
    NoteHierarchyChanged();
    destroyPending_ = true;
}

void Engine::StopBehaviourOf(GameObject& object) {
    for (const auto& component : object.components_) {
        routines_.StopAllOf(component.get());
        routines_.CancelInvokesOf(component.get());
    }
}

void Engine::Destroy(Component& component) { component.gameObject().RemoveComponent(component); }

// Runs the closing hooks at once but leaves the component in its owner's list until
// FinishDestruction, so one that removes itself is not freed under its own running method.
void Engine::RemoveComponentNow(Component& component) {
    routines_.StopAllOf(&component);
    routines_.CancelInvokesOf(&component);
    if (component.enabledCalled_) {
        // Cleared before the hook, so an OnDisable that disables the component again does not run
        // twice.
        component.enabledCalled_ = false;
        component.OnDisable();
    }
    // A component that never had Awake gets no OnDestroy.
    if (component.awoken_) component.OnDestroy();
    component.MarkDestroyed();
    NoteHierarchyChanged();
    removedComponents_.push_back(&component);
    destroyPending_ = true;
}

// --- lifecycle -----------------------------------------------------------------------

void Engine::OnComponentAttached(Component& component) {
    // Inside a batch the component only queues; EndBatch wakes it.
    if (batchDepth_ > 0) {
        batchPending_.push_back(&component);
        return;
    }
    ActivateComponent(component);
}

// Brings a component as far through its lifecycle as its state allows. It may be called again at
// any time, since the flags skip the hooks already run.
void Engine::ActivateComponent(Component& component) {
    GameObject& owner = component.gameObject();
    if (component.IsDestroyed() || owner.IsDestroyed() || !owner.activeInHierarchy()) return;
    if (!component.awoken_) {
        // Sets awoken_ before Awake runs, so toggling the component inside Awake cannot start a
        // second one.
        Awaken(component);
        component.Awake();
        // Awake may have destroyed or deactivated its own object, in which case OnEnable must not
        // follow.
        if (component.IsDestroyed() || owner.IsDestroyed() || !owner.activeInHierarchy()) return;
    }
    if (component.enabled_ && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        component.OnEnable();
        // A component disabled and enabled again before its Start is still queued, and must not be
        // queued twice.
        if (!component.started_ && !component.startQueued_) {
            component.startQueued_ = true;
            pendingStart_.emplace_back(&component);
        }
    }
}

void Engine::DeactivateComponent(Component& component) {
    // OnDisable only answers an earlier OnEnable, so a component that was never enabled gets none.
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    component.OnDisable();
}

void Engine::OnHierarchyActivation(GameObject& object, bool nowActive) {
    if (object.IsDestroyed()) return;
    if (nowActive) {
        // The size is read again on each pass because a hook may add components to this object.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            if (batchDepth_ > 0) {
                // A component may already have been queued when it was attached in the same batch.
                if (std::find(batchPending_.begin(), batchPending_.end(), &component) == batchPending_.end()) {
                    batchPending_.push_back(&component);
                }
            } else {
                ActivateComponent(component);
            }
        }
        return;
    }
    // Deactivating the object ends routines and delayed calls, whereas SetComponentEnabled leaves
    // them running.
    StopBehaviourOf(object);
    for (EngineSystem* system : systems_) system->OnObjectRemoved(object);
    for (size_t i = 0; i < object.components_.size(); ++i) DeactivateComponent(*object.components_[i]);
}

void Engine::SetComponentEnabled(Component& component, bool enabled) {
    if (component.IsDestroyed()) return;
    if (enabled) {
        // A component still waiting for Awake needs nothing now; its enabled flag is read when
        // ActivateComponent reaches it.
        if (component.awoken_) ActivateComponent(component);
    } else {
        DeactivateComponent(component);
    }
}

void Engine::EndBatch() {
    // Batches nest, for example when a scene builder instantiates a template, and only the
    // outermost end wakes anything.
    if (--batchDepth_ > 0) return;
    // The list is taken out first, so hooks that open a batch of their own fill a fresh one.
    auto pending = std::exchange(batchPending_, {});
    // Every Awake of the batch first, then every OnEnable.
    for (Component* component : pending) {
        GameObject& owner = component->gameObject();
        // Components on inactive objects are dropped here and wake through OnHierarchyActivation
        // when their object becomes active.
        if (component->awoken_ || component->IsDestroyed() || owner.IsDestroyed() || !owner.activeInHierarchy()) {
            continue;
        }
        Awaken(*component);
        component->Awake();
    }
    for (Component* component : pending) {
        // An Awake in the first loop may have disabled, deactivated or destroyed this component;
        // ActivateComponent checks all of that again.
        if (component->awoken_) ActivateComponent(*component);
    }
}

void Engine::RunPendingStarts() {
    // Repeats until the queue is empty, so components enabled by a Start are started in the same
    // call.
    while (!pendingStart_.empty()) {
        auto pending = std::exchange(pendingStart_, {});
        for (auto& handle : pending) {
            Component* component = handle.get();
            if (!component || component->IsDestroyed()) continue;
            component->startQueued_ = false;
            // Disabled before its turn, a component loses its place, and enabling it again queues
            // it anew.
            if (component->started_ || !component->enabledCalled_) continue;
            component->started_ = true;
            component->Start();
        }
    }
}

// Every woken component joins updatable_, which serves the focus and pause messages. The phase
// lists take only those whose hook bit is set: frameHooks_ of 2 joins updaters_ alone.
void Engine::Awaken(Component& component) {
    component.awoken_ = true;
    updatable_.push_back(&component);
    if (component.frameHooks_ & Component::kFixedUpdateHook) fixedUpdaters_.push_back(&component);
    if (component.frameHooks_ & Component::kUpdateHook) updaters_.push_back(&component);
    if (component.frameHooks_ & Component::kLateUpdateHook) lateUpdaters_.push_back(&component);
}

void Engine::RunPhase(const std::vector<Component*>& phase, void (Component::*hook)()) {
    // Components woken during the phase wait for the next one.
    const size_t count = phase.size();
    // The second test covers a list that shrinks during the phase, as when a hook calls
    // LoadSceneNow and destroyed components are erased.
    for (size_t i = 0; i < count && i < phase.size(); ++i) {
        Component* component = phase[i];
        // Woken but not yet started components are skipped, which keeps Start ahead of the first
        // update. Disabled ones stay in the list and are passed over.
        if (!component->enabledCalled_ || !component->started_ || component->IsDestroyed() ||
            component->gameObject().IsDestroyed()) {
            continue;
        }
        (component->*hook)();
    }
}

// --- templates and clones ------------------------------------------------------------

GameObject& Engine::Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
    // The batch keeps each Awake back until Build has finished the tree.
    BeginBatch();
    GameObject& root = CreateObject(source.name() + kCloneSuffix, parent);
    // The root is placed before Build and before any Awake, so both see its final position.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    source.Build(root);
    EndBatch();
    return root;
}

GameObject& Engine::Instantiate(const Template& source, Transform* parent) {
    BeginBatch();
    GameObject& root = CreateObject(source.name() + kCloneSuffix, parent);
    source.Build(root);
    EndBatch();
    return root;
}

// Copies one object, then its children, recording each pair in the map. It must run inside a
// batch, because references in the copies still point at the originals until the caller remaps
// them.
GameObject& Engine::CloneTree(GameObject& original, Transform* parent, CloneMap& map) {
    GameObject& copy = CreateObject(original.name, nullptr);
    copy.tag = original.tag;
    copy.layer = original.layer;
    // Written directly to the field; RefreshActiveInHierarchy below works out the effective state
    // once the parent is set.
    copy.activeSelf_ = original.activeSelf_;
    copy.transform().SetLocalPosition(original.transform().localPosition());
    copy.transform().SetLocalRotation(original.transform().localRotation());
    copy.transform().SetLocalScale(original.transform().localScale());
    if (parent) copy.transform().SetParent(parent, false);
    copy.RefreshActiveInHierarchy();
    map.objects[&original] = &copy;
    for (size_t i = 0; i < original.components_.size(); ++i) {
        Component& component = *original.components_[i];
        if (component.IsDestroyed()) continue;
        // componentTypes_ runs parallel to components_, so the same index gives the type used to
        // look up the cloner.
        auto cloner = ComponentCloners().find(original.componentTypes_[i]);
        if (cloner == ComponentCloners().end()) {
            Console::Warning("clone of \"" + original.name + "\" skips a component that cannot be copied");
            continue;
        }
        std::unique_ptr<Component> duplicate = cloner->second(component);
        map.components[&component] = duplicate.get();
        copy.Attach(std::move(duplicate), original.componentTypes_[i]);
    }
    for (Transform* child : original.transform().children()) {
        if (!child->gameObject().IsDestroyed()) CloneTree(child->gameObject(), &copy.transform(), map);
    }
    return copy;
}

GameObject& Engine::Clone(GameObject& original, Transform* parent) {
    BeginBatch();
    CloneMap map;
    GameObject& copy = CloneTree(original, parent, map);
    // Only the root gets the suffix; children keep the names they had.
    copy.name = original.name + kCloneSuffix;
    // Remapping waits until the whole tree is copied, since a component may refer to one copied
    // later, and comes before EndBatch so that Awake sees the clone's own objects.
    for (auto& [from, to] : map.components) to->RemapReferences(map);
    EndBatch();
    return copy;
}

GameObject& Engine::Clone(GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    BeginBatch();
    CloneMap map;
    GameObject& copy = CloneTree(original, parent, map);
    copy.name = original.name + kCloneSuffix;
    // The position is set after copying, which replaces the original's local one, and still before
    // any Awake.
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    for (auto& [from, to] : map.components) to->RemapReferences(map);
    EndBatch();
    return copy;
}

// --- scenes --------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder build) {
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

// Only records the request, which Step carries out at the end of the frame. A second valid request
// before then replaces the first.
bool Engine::LoadScene(const std::string& name) {
    for (const auto& scene : scenes_) {
        if (scene.name == name) {
            pendingScene_ = name;
            return true;
        }
    }
    Console::Error("no scene named \"" + name + "\"");
    return false;
}

bool Engine::LoadScene(int buildIndex) {
    for (const auto& scene : scenes_) {
        if (scene.buildIndex == buildIndex) return LoadScene(scene.name);
    }
    Console::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
}

// Does the switch inside this call, so objects of the old scene, the caller's own included, may be
// freed by the time it returns.
bool Engine::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    FinishDestruction();
    ApplySceneLoad();
    return true;
}

void Engine::ApplySceneLoad() {
    if (!pendingScene_) return;
    // The request is cleared before any hook or builder runs, so a scene they ask for is kept for
    // the next load.
    const std::string name = *std::exchange(pendingScene_, std::nullopt);
    const auto scene = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneInfo& s) { return s.name == name; });
    // Every object of the old scene goes, with its hooks, before the new one is built.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        // Only roots are tested, because marking takes their children along; everything under a
        // surviving root survives with it.
        if (object.transform().parent() == nullptr && !object.survivesSceneLoad() && !object.IsDestroyed()) {
            MarkForDestroy(object);
        }
    }
    FinishDestruction();
    // Set after the old objects' hooks have run, so those still see the old scene as active.
    activeScene_ = scene->name;
    activeSceneIndex_ = scene->buildIndex;
    ++sceneLoads_;
    BeginBatch();
    scene->build(*this);
    EndBatch();
}

// --- frame loop ----------------------------------------------------------------------

void Engine::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 60; }

// Converts the number of steps already done: at a fixed time of 2.0 s, a new length of 0.01 s
// gives 200 steps. Without the small epsilon, a quotient just under 200 would be cut to 199 and a
// step would run again. The old fixed time must be read before the new length is stored.
void Engine::SetFixedDeltaTime(double seconds) {
    if (seconds <= 0) return;
    // Keep the fixed-step clock where it is under the new step length.
    fixedSteps_ = static_cast<uint64_t>(fixedTime() / seconds + kStepEpsilon);
    fixedDeltaTime_ = seconds;
}

double Engine::realtimeSinceStartup() const { return realTime_(); }

void Engine::Step() {
    g_current = this;
    RoutineRunner::SetCurrent(&routines_);
    ++frameCount_;
    // With a time scale of 0 game time stands still, so no new fixed step or timed destruction
    // falls due, yet Update and LateUpdate still run.
    deltaTime_ = frameInterval() * timeScale_;
    time_ += deltaTime_;

    for (EngineSystem* system : systems_) system->OnFrameInput();
    RunPendingStarts();
    RunFixedSteps();
    // Components enabled during the fixed steps start here, in time for this frame's Update.
    RunPendingStarts();
    RunPhase(updaters_, &Component::Update);

    // Delayed destruction falls due with the other timers.
    for (auto& [object, due] : delayedDestroy_) {
        // The epsilon lets an object go in the frame it is due even when rounding leaves time_ a
        // hair short.
        if (object.valid() && time_ + kStepEpsilon >= due) MarkForDestroy(*object.get());
    }
    // Uses the same test as the loop above, so exactly the handled and the stale entries leave the
    // list.
    std::erase_if(delayedDestroy_,
                  [this](const auto& item) { return !item.first.valid() || time_ + kStepEpsilon >= item.second; });
    routines_.RunFrame();
    RunPhase(lateUpdaters_, &Component::LateUpdate);
    DeliverHostMessages();
    FinishDestruction();
    // Loading after destruction and the phases means no update of the old scene runs among the new
    // objects.
    ApplySceneLoad();
    for (EngineSystem* system : systems_) system->OnFrameEnd();
    if (store_) store_->Commit();
}

void Engine::RunFixedSteps() {
    // Runs as many steps as the clock has passed: with steps of 0.02 s and time_ at 0.05, steps
    // end at 0.02 and 0.04, and 0.06 waits. Multiplying the count avoids the rounding error that
    // repeated adding would build up.
    while (static_cast<double>(fixedSteps_ + 1) * fixedDeltaTime_ <= time_ + kStepEpsilon) {
        ++fixedSteps_;
        inFixedStep_ = true;
        // Components enabled by the previous step get their Start before their first FixedUpdate.
        RunPendingStarts();
        RunPhase(fixedUpdaters_, &Component::FixedUpdate);
        for (EngineSystem* system : systems_) system->OnFixedStep(fixedDeltaTime_);
        inFixedStep_ = false;
    }
}

void Engine::DeliverHostMessages() {
    // Taking from an empty queue still allocates, and most frames have nothing queued.
    if (hostMessages_.size() == 0 && mainThread_.size() == 0) return;
    for (HostMessage& message : hostMessages_.TakeAll()) {
        // An active object is preferred; an inactive one of that name still gets the message if
        // there is no other.
        GameObject* target = Find(message.objectName);
        if (!target) target = FindIncludingInactive(message.objectName);
        if (!target) {
            Console::Warning("host message " + message.method + " dropped: no object named \"" + message.objectName +
                             "\"");
            continue;
        }
        auto handler = target->messageHandlers_.find(message.method);
        // The handle goes invalid with the component that registered it, so its handler is not
        // called afterwards.
        if (handler == target->messageHandlers_.end() || !handler->second.first.valid()) {
            Console::Warning("host message dropped: \"" + message.objectName + "\" has no handler for " +
                             message.method);
            continue;
        }
        auto action = handler->second.second;  // the handler may replace itself
        action(message.argument);
    }
    for (auto& action : mainThread_.TakeAll()) action();
}

// Works in passes: hooks run until they destroy nothing more, then lists are purged and memory is
// freed. Nothing is freed while hooks may still reach it.
void Engine::FinishDestruction() {
    while (destroyPending_) {
        destroyPending_ = false;
        // Hooks first (they may destroy more), then the memory.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& object = *objects_[i];
            if (!object.IsDestroyed()) continue;
            for (size_t c = 0; c < object.components_.size(); ++c) {
                Component& component = *object.components_[c];
                if (component.IsDestroyed()) continue;
                // Marked before its hooks, so isActiveAndEnabled is false inside them and
                // StartRoutine is refused.
                component.MarkDestroyed();
                if (component.enabledCalled_) {
                    component.enabledCalled_ = false;
                    component.OnDisable();
                }
                if (component.awoken_) component.OnDestroy();
            }
        }
        // A hook destroyed something more, so its hooks must run before anything is freed.
        if (destroyPending_) continue;
        auto gone = [](Component* component) {
            return component->IsDestroyed() || component->gameObject().IsDestroyed();
        };
        // The lists hold plain pointers and the test reads through them, so they are purged before
        // the components are freed.
        std::erase_if(updatable_, gone);
        std::erase_if(fixedUpdaters_, gone);
        std::erase_if(updaters_, gone);
        std::erase_if(lateUpdaters_, gone);
        for (const auto& object : objects_) {
            if (!object->IsDestroyed()) continue;
            Transform* parent = object->transform().parent();
            // A destroyed child must leave a surviving parent, which would otherwise keep a
            // pointer to freed memory.
            if (parent && !parent->gameObject().IsDestroyed()) {
                object->transform().SetParent(nullptr, false);
            }
        }
        for (Component* removed : std::exchange(removedComponents_, {})) {
            GameObject& owner = removed->gameObject();
            if (owner.IsDestroyed()) continue;  // goes with its object
            for (auto& [method, entry] : owner.messageHandlers_) {
                // Emptying the handle before the component is freed makes later host messages for
                // this method count as having no handler.
                if (entry.first.raw() == removed) entry.first = nullptr;
            }
            for (size_t c = 0; c < owner.components_.size(); ++c) {
                if (owner.components_[c].get() == removed) {
                    // Both vectors lose the same index, which keeps component and type matched for
                    // CloneTree.
                    owner.components_.erase(owner.components_.begin() + static_cast<long>(c));
                    owner.componentTypes_.erase(owner.componentTypes_.begin() + static_cast<long>(c));
                    break;
                }
            }
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return object->IsDestroyed(); });
        NoteHierarchyChanged();
    }
}

// --- services ------------------------------------------------------------------------

void Engine::AddSystem(EngineSystem& system) {
    // Added twice, a system would run twice a frame.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

// Throws until SetStore has been called, whereas Step and the destructor simply skip the commit
// without a store.
KeyValueStore& Engine::store() {
    if (!store_) throw std::logic_error("Engine::store() was called before the engine was given a store (SetStore)");
    return *store_;
}

void Engine::SendApplicationFocus(bool focused) {
    // Walks a copy, because a hook may wake new components and so grow updatable_ during the loop;
    // those miss this message. The state is tested just before each call, since an earlier hook
    // may have disabled a later component.
    for (Component* component : std::vector<Component*>(updatable_)) {
        if (component->isActiveAndEnabled()) component->OnApplicationFocus(focused);
    }
}

void Engine::SendApplicationPause(bool paused) {
    for (Component* component : std::vector<Component*>(updatable_)) {
        if (component->isActiveAndEnabled()) component->OnApplicationPause(paused);
    }
}

}  // namespace engine
