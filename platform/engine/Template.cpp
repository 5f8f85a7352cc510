/*
 * Runs a stored builder on a root object and caches one built copy for inspection. The copy is
 * tagged with the engine's serial, so another engine gets a new one.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Engine.h"

namespace engine {

struct Template::Prototype {
    uint64_t engineSerial = 0;
    GameObject* root = nullptr;
};

Template::Template(std::string name, Builder build)
    : name_(std::move(name)), build_(std::move(build)), prototype_(std::make_shared<Prototype>()) {}

void Template::Build(GameObject& root) const {
    if (build_) build_(root);
}

const GameObject& Template::Inspect(Engine& engine) const {
    if (!prototype_) prototype_ = std::make_shared<Prototype>();
    if (prototype_->root == nullptr || prototype_->engineSerial != engine.serial()) {
        GameObject& root = engine.CreatePrototypeRoot(name_);
        Build(root);
        // Recorded only once Build has returned, so a builder that throws leaves no half-built
        // copy cached.
        prototype_->root = &root;
        prototype_->engineSerial = engine.serial();
    }
    return *prototype_->root;
}

}  // namespace engine
