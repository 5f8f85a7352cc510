#pragma once
// Recycles plain objects through an intrusive free list: a released object waits in
// the pool, linked through its own IPoolable link, until Acquire hands it out again.
// At most `limit` objects wait (0 or less: no limit); a release beyond that lets the
// object go. Main thread only.
//
// Objects are shared: whoever acquired one keeps it alive, so an object that the pool
// let go, or that its user never released, is freed with its last holder. Release only
// objects acquired from this pool and not released since.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/IPoolable.h"
#include "foundation/IPoolableManager.h"
#include "platform/engine/Console.h"

template <class T>
class ObjectPool {
public:
    // Throws std::invalid_argument without a manager.
    ObjectPool(std::string name, std::unique_ptr<IPoolableManager<T>> manager, int limit)
        : mName(std::move(name)), mManager(std::move(manager)), mLimit(limit) {
        static_assert(std::is_base_of_v<IPoolable<T>, T>, "pooled objects carry their free-list link");
        if (!mManager) throw std::invalid_argument("ObjectPool[" + mName + "]: the manager is null");
    }
    ~ObjectPool() { DropFreeList(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A free object, or else a new one from the manager; null when the manager makes none.
    std::shared_ptr<T> Acquire() {
        std::shared_ptr<T> element;
        if (mRoot) {
            element = std::move(mRoot);
            mRoot = element->GetNextPoolable();
            --mPoolCount;
        } else {
            ++mNewCount;
            element = mManager->NewInstance();
            if (!element) return nullptr;
        }
        element->SetNextPoolable(nullptr);
        mManager->OnAcquired(*element);
        ++mAcquireCount;
        return element;
    }

    // Gives an acquired object back: it waits for the next Acquire while there is room.
    void Release(const std::shared_ptr<T>& element) {
        if (!element) return;
        mManager->OnReleased(*element);
        if (mLimit <= 0 || mPoolCount < mLimit) {
            element->SetNextPoolable(std::move(mRoot));
            mRoot = element;
            ++mPoolCount;
        } else {
            element->SetNextPoolable(nullptr);
        }
        ++mReleaseCount;
    }

    // The statistics line, on the engine's console.
    void Log() const {
        engine::Console::Log("ObjectPool[" + mName + "] | newCount=" + std::to_string(mNewCount) + " poolCount=" +
                             std::to_string(mPoolCount) + " | acquireCount=" + std::to_string(mAcquireCount) +
                             " releaseCount=" + std::to_string(mReleaseCount));
    }

    // Lets the free objects go and zeroes the statistics (a pool that lives as long as the
    // process, made fresh for the next engine).
    void Reset() {
        DropFreeList();
        mPoolCount = mNewCount = mAcquireCount = mReleaseCount = 0;
    }

    const std::string& name() const { return mName; }
    int limit() const { return mLimit; }
    int poolCount() const { return mPoolCount; }
    int newCount() const { return mNewCount; }
    int acquireCount() const { return mAcquireCount; }
    int releaseCount() const { return mReleaseCount; }

private:
    void DropFreeList() {
        // Unlinked one by one: a long free list must not free itself recursively.
        while (mRoot) {
            std::shared_ptr<T> next = mRoot->GetNextPoolable();
            mRoot->SetNextPoolable(nullptr);
            mRoot = std::move(next);
        }
    }

    std::string mName;
    std::unique_ptr<IPoolableManager<T>> mManager;
    int mLimit;
    std::shared_ptr<T> mRoot;
    int mPoolCount = 0;
    int mNewCount = 0;
    int mAcquireCount = 0;
    int mReleaseCount = 0;
};
