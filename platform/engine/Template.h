#pragma once
// A template is a named builder that makes an object tree. Instantiate runs the builder
// into a fresh root object; Inspect builds an inert copy once, for reading a template's
// layout (its children, their positions) without putting anything in the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build);

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    void Build(GameObject& root) const;

    // Builds the inert copy on first call for this engine; later calls reuse it.
    const GameObject& Inspect(Engine& engine) const;

private:
    struct Prototype;
    std::string name_;
    Builder build_;
    mutable std::shared_ptr<Prototype> prototype_;
};

}  // namespace engine
