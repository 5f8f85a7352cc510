#pragma once
// An object in the scene: a name, a tag, a layer, its own active flag, a transform in
// the hierarchy, and components. Objects are created and owned by the Engine; keep a
// Handle<GameObject> to one that others may destroy.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;
class Engine;

// Copies of each copyable component type, for cloning live objects.
using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);
std::map<std::type_index, ComponentCloner>& ComponentCloners();

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& other) const { return tag == other; }

    // Adds a component. Outside a scene load or template build, its Awake and OnEnable
    // run inside this call when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Takes effect at once (OnDisable, OnDestroy); the memory goes at end of frame.
    void RemoveComponent(Component& component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Not destroyed when another scene loads. Applies to a root object and its children.
    void MarkSurvivesSceneLoad() { survivesSceneLoad_ = true; }
    bool survivesSceneLoad() const;

    // True for objects of a template's inert prototype: never updated, never found.
    bool isPrototype() const { return prototype_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component, std::type_index type);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::type_index> componentTypes_;
    std::map<std::string, std::pair<Handle<Component>, std::function<void(const std::string&)>>> messageHandlers_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneLoad_ = false;
    bool prototype_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if constexpr (std::is_copy_constructible_v<T>) {
        ComponentCloners().try_emplace(std::type_index(typeid(T)),
                                       [](const Component& original) -> std::unique_ptr<Component> {
                                           return std::make_unique<T>(static_cast<const T&>(original));
                                       });
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).frameHooks_ = Component::FrameHooksOf<T>();
    T& ref = *component;
    Attach(std::move(component), std::type_index(typeid(T)));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform_.children()) {
        for (T* more : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(more);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* up = &transform_; up; up = up->parent()) {
        if (T* found = up->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
