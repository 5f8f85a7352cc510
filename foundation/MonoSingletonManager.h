#pragma once
// Base of scene components found on demand: the registered instance, or else the first
// active component of type T in the loaded scenes.
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

template <class T>
class MonoSingletonManager : public engine::Component {
public:
    static T* GetInstance() {
        if (instance.get() == nullptr) {
            if (engine::Engine* engine = engine::Engine::CurrentOrNull()) instance = engine->FindObjectOfType<T>();
        }
        return instance.get();
    }
    void OnDestroy() override {
        instance = nullptr;
        OnRelease();
    }

protected:
    virtual void OnRelease() {}
    inline static engine::Handle<T> instance;
};
