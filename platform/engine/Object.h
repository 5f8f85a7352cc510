#pragma once
// Base of everything the engine creates and destroys (objects and components), and the
// weak handle that others keep to them. A handle never dangles: it reads as null once
// its target is freed at the end of the frame it was destroyed in.
#include <memory>

namespace engine {

struct Lifetime {
    bool alive = true;       // false once the memory is gone
    bool destroyed = false;  // marked for destruction (freed at end of frame)
};

class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) : lifetime_(std::make_shared<Lifetime>()) {}
    Object& operator=(const Object&) { return *this; }

    // True from Destroy() on; the object gets no further updates or contacts.
    bool IsDestroyed() const { return destroyed_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        lifetime_->destroyed = true;
    }

private:
    std::shared_ptr<Lifetime> lifetime_;
    bool destroyed_ = false;  // lifetime_->destroyed, kept here too: read every frame for every component
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) lifetime_ = target->lifetime();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    Handle(const Handle<U>& other) : target_(other.raw()), lifetime_(other.lifetimeWeak()) {}

    // The target while its memory lives (also during the frame it was destroyed in).
    T* get() const {
        auto life = lifetime_.lock();
        return life && life->alive ? target_ : nullptr;
    }
    // Alive and not marked for destruction.
    bool valid() const {
        auto life = lifetime_.lock();
        return life && life->alive && !life->destroyed;
    }
    explicit operator bool() const { return valid(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    T* raw() const { return target_; }
    const std::weak_ptr<Lifetime>& lifetimeWeak() const { return lifetime_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<Lifetime> lifetime_;
};

}  // namespace engine
