/*
 * Keeps an object's components and its effective active state, and reports changes to the engine.
 * SetActive and re-parenting both end in RefreshActiveInHierarchy, which carries the result down
 * the tree. Prototypes skip the engine's attach and activation handling.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace engine {

std::map<std::type_index, ComponentCloner>& ComponentCloners() {
    static std::map<std::type_index, ComponentCloner> cloners;
    return cloners;
}

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

// Both vectors grow together, so one index gives a component and its type.
void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    componentTypes_.push_back(type);
    engine_->NoteHierarchyChanged();
    if (!prototype_) engine_->OnComponentAttached(ref);
}

void GameObject::RemoveComponent(Component& component) {
    if (component.owner_ != this || component.IsDestroyed()) return;
    engine_->RemoveComponentNow(component);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk, as descendants depend on nothing else above them:
    // activating a parent stops at a child whose activeSelf_ is false.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_->NoteHierarchyChanged();
    if (!prototype_) engine_->OnHierarchyActivation(*this, now);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

// Reads the topmost ancestor's flag; a mark on a child alone has no effect.
bool GameObject::survivesSceneLoad() const {
    const Transform* root = &transform_;
    while (root->parent()) root = root->parent();
    return root->gameObject().survivesSceneLoad_;
}

}  // namespace engine
