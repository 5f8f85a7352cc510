#pragma once
// Base of scene components that have one reachable instance (the level flow, the sound
// manager, the shop). A second instance logs an error and stays unregistered; it is
// not destroyed.
#include "platform/engine/Component.h"
#include "platform/engine/Console.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance.get(); }
    static bool IsInitialized() { return instance.get() != nullptr; }

    void Awake() override {
        if (instance.get() != nullptr) {
            engine::Console::Error("[Singleton] Trying to instantiate a second instance of a singleton class");
            return;
        }
        instance = engine::Handle<T>(static_cast<T*>(this));
        OnCreate();
    }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
        OnRelease();
    }

protected:
    virtual void OnCreate() {}
    virtual void OnRelease() {}

    // A handle, so an instance freed with its engine never dangles.
    inline static engine::Handle<T> instance;
};
