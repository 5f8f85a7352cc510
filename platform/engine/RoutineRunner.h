#pragma once
// Runs the routines and delayed calls of components, once a frame on the main thread.
// Routines stop at once when their owner is destroyed or deactivated; their frames are
// freed at the next safe point (never while one of them runs).
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;

struct RoutineEntry {
    uint64_t id = 0;
    Handle<Component> owner;
    bool hasOwner = false;
    Routine::Handle root;
    std::coroutine_handle<Routine::promise_type> leaf;  // the innermost suspended routine
    RoutineWait wait;
    bool stopped = false;
    bool finished = false;
    bool running = false;
};

class RoutineRunner {
public:
    using Clock = std::function<double()>;
    RoutineRunner(Clock gameTime, Clock realTime, std::function<uint64_t()> frameCount);
    ~RoutineRunner();

    // Starts a routine (the first step runs now). owner may be null for routines that
    // belong to no component.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    InvokeHandle Invoke(Component* owner, std::function<void()> action, double delay, double interval);
    void CancelInvoke(InvokeHandle handle);
    void CancelInvokesOf(const Component* owner);
    bool HasInvokesOf(const Component* owner) const;

    // Resumes every routine whose wait is over and runs the delayed calls that fell due.
    void RunFrame();
    size_t routineCount() const { return routines_.size(); }

    // Clock access for the awaitables.
    double gameTime() const { return gameTime_(); }
    double realTime() const { return realTime_(); }
    uint64_t frameCount() const { return frameCount_(); }

    static RoutineRunner* Current();
    static void SetCurrent(RoutineRunner* runner);

private:
    struct InvokeEntry {
        uint64_t id = 0;
        Handle<Component> owner;
        bool hasOwner = false;
        std::function<void()> action;
        double due = 0;
        double interval = -1;  // below zero: runs once
        bool cancelled = false;
    };
    bool Ready(RoutineEntry& entry) const;
    bool OwnerGone(const Handle<Component>& owner, bool hasOwner) const;
    void Resume(RoutineEntry& entry);
    void Sweep();

    Clock gameTime_;
    Clock realTime_;
    std::function<uint64_t()> frameCount_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextId_ = 1;
    bool runningFrame_ = false;
};

}  // namespace engine
