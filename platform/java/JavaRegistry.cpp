/*
 * Keeps one process-wide map from class name to definition, built on first use with the player
 * class already in it.
 */
#include "platform/java/JavaRegistry.h"

namespace java {

JavaRegistry& JavaRegistry::Instance() {
    static JavaRegistry registry;
    return registry;
}

JavaRegistry::JavaRegistry() {
    auto player = Define(kPlayerClassName);
    // The lambda reads the member at each access, so a later SetCurrentActivity needs no new
    // field.
    player->DefineField<JavaObject>(kCurrentActivityField, [this] { return currentActivity_; });
}

std::shared_ptr<JavaClassDef> JavaRegistry::Define(const std::string& className) {
    auto definition = std::make_shared<JavaClassDef>(className);
    classes_[className] = definition;
    return definition;
}

void JavaRegistry::Remove(const std::shared_ptr<JavaClassDef>& definition) {
    if (!definition) return;
    auto found = classes_.find(definition->name());
    // Comparing pointers keeps the holder of a replaced definition from erasing its successor.
    if (found != classes_.end() && found->second == definition) classes_.erase(found);
}

std::shared_ptr<JavaClassDef> JavaRegistry::Find(const std::string& className) const {
    auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : found->second;
}

}  // namespace java
