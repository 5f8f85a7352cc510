#pragma once
// An object that an ObjectPool can hold: it carries the free list's link to the next
// free object itself, so a pool of them needs no container of its own.
#include <memory>

template <class T>
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void SetNextPoolable(std::shared_ptr<T> element) = 0;
    virtual std::shared_ptr<T> GetNextPoolable() const = 0;
};
