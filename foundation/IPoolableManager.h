#pragma once
// What an ObjectPool asks of its user: how to make an object, and what to do with one
// when it leaves the pool and when it comes back.
#include <memory>

template <class T>
class IPoolableManager {
public:
    virtual ~IPoolableManager() = default;
    // A new object, or null when none can be made.
    virtual std::shared_ptr<T> NewInstance() = 0;
    virtual void OnAcquired(T& element) = 0;
    virtual void OnReleased(T& element) = 0;
};
