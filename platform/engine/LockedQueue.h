#pragma once
// A queue that any thread may push to and the main thread drains.
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

template <class T>
class LockedQueue {
public:
    void Push(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    // Takes everything queued so far; items pushed while the caller works on them wait
    // for the next drain.
    std::deque<T> TakeAll() {
        std::lock_guard lock(mutex_);
        return std::exchange(items_, {});
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace engine
