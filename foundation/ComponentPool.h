#pragma once
// Recycles copies of a template scene object: Acquire activates a free copy (or clones
// the template under a container, naming the copy by its number: "00", "01", ...),
// Recycle deactivates one and keeps it for the next Acquire. T is the component of the
// copies that callers work with. Main thread only.
//
// The template is a live object in the scene, usually kept inactive: each copy is made
// with engine::Engine::Clone, so it starts as the template stands at that moment. Its
// components must be copyable (the engine skips, with a warning, one it cannot copy).
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

// The naming rule shared by every ComponentPool.
class ComponentPoolBase {
public:
    static constexpr std::string_view DEFAULT_NAME_FORMAT = "{0:D2}";

protected:
    // The name of copy number `id`. The format is a composite format with the copy
    // number as argument 0: "{0}", "{0:D}" or "{0:Dn}" (at least n digits), with "{{"
    // and "}}" for braces. Throws std::invalid_argument for any other format.
    static std::string FormatName(std::string_view format, int id);
};

template <class T>
class ComponentPool : public ComponentPoolBase {
    static_assert(std::is_base_of_v<engine::Component, T>, "a component pool holds components");

public:
    // Throws std::invalid_argument when the template is null or has no T, or the name
    // format is not one FormatName reads; an empty format keeps "{0:D2}".
    explicit ComponentPool(engine::GameObject* templateObject, std::string nameFormat = {})
        : mTemplate(templateObject),
          mNameFormat(nameFormat.empty() ? std::string(DEFAULT_NAME_FORMAT) : std::move(nameFormat)) {
        if (!templateObject) throw std::invalid_argument("ComponentPool: the template is null");
        if (!templateObject->GetComponent<T>()) {
            throw std::invalid_argument("ComponentPool: the template \"" + templateObject->name + "\" has no " +
                                        typeid(T).name() + " component");
        }
        FormatName(mNameFormat, 0);
    }

    // A free component, or else the component of a new copy under `container` (null:
    // at the root); its object is active. Free components whose objects were destroyed
    // meanwhile are passed over. Throws std::invalid_argument once the template is gone.
    T& Acquire(engine::Transform* container) {
        while (!mPool.empty()) {
            engine::Handle<T> free = mPool.back();
            mPool.pop_back();
            if (!free.valid() || free->gameObject().IsDestroyed()) continue;
            free->gameObject().SetActive(true);
            return *free;
        }
        engine::GameObject* source = mTemplate.valid() ? mTemplate.get() : nullptr;
        if (!source) throw std::invalid_argument("ComponentPool: the template is null");
        engine::GameObject& copy = source->engine().Clone(*source, container);
        copy.name = FormatName(mNameFormat, mId++);
        T* component = copy.GetComponent<T>();
        if (!component) {
            source->engine().Destroy(copy);
            throw std::logic_error("ComponentPool: the copy of \"" + source->name + "\" lost its " + typeid(T).name() +
                                   " component (the engine cannot copy it)");
        }
        copy.SetActive(true);
        return *component;
    }

    // Deactivates the component's object and keeps it for a later Acquire. Refused
    // (false) when checkStrictly and it is already in the pool, or when not
    // checkStrictly and its object is already inactive.
    bool Recycle(T& comp, bool checkStrictly) {
        if (checkStrictly) {
            for (const auto& free : mPool) {
                if (free.get() == &comp) return false;
            }
        } else if (!comp.gameObject().activeSelf()) {
            return false;
        }
        mPool.emplace_back(&comp);
        comp.gameObject().SetActive(false);
        return true;
    }

    // Destroys the objects of all free components (at the end of the frame, as every
    // destruction) and empties the pool.
    void ClearPool() {
        for (const auto& free : mPool) {
            if (free.valid()) free->gameObject().engine().Destroy(free->gameObject());
        }
        mPool.clear();
    }

    std::size_t FreeCount() const { return mPool.size(); }
    const std::string& nameFormat() const { return mNameFormat; }

private:
    engine::Handle<engine::GameObject> mTemplate;
    std::string mNameFormat;
    int mId = 0;  // number of the next copy
    std::vector<engine::Handle<T>> mPool;
};
