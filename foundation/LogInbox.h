#pragma once
// The locked queue between the threads that write console messages and the main thread
// that stores them. It holds at most `capacity` items: beyond that the oldest go, and
// are counted, so that the reader can say how many were lost. Thread-safe.
#include <cstddef>
#include <deque>
#include <iterator>
#include <mutex>
#include <utility>

template <class T>
class LogInbox {
public:
    struct Batch {
        std::deque<T> items;      // oldest first
        std::size_t dropped = 0;  // lost before the oldest of them
    };

    explicit LogInbox(std::size_t capacity) : mCapacity(capacity) {}

    void Push(T item) {
        std::lock_guard lock(mMutex);
        mItems.push_back(std::move(item));
        TrimLocked();
    }

    // Everything queued, and the count of what was lost before it; the queue is empty after.
    Batch TakeAll() {
        std::lock_guard lock(mMutex);
        Batch batch;
        batch.items.swap(mItems);
        batch.dropped = std::exchange(mDropped, 0);
        return batch;
    }

    // Puts back, ahead of what came meanwhile, the part of a batch that could not be
    // stored; the oldest go first when that overfills the queue.
    void PutBack(Batch batch) {
        std::lock_guard lock(mMutex);
        mItems.insert(mItems.begin(), std::make_move_iterator(batch.items.begin()),
                      std::make_move_iterator(batch.items.end()));
        mDropped += batch.dropped;
        TrimLocked();
    }

    std::size_t Size() const {
        std::lock_guard lock(mMutex);
        return mItems.size();
    }

private:
    void TrimLocked() {
        while (mItems.size() > mCapacity) {
            mItems.pop_front();
            ++mDropped;
        }
    }

    const std::size_t mCapacity;
    mutable std::mutex mMutex;
    std::deque<T> mItems;
    std::size_t mDropped = 0;
};
