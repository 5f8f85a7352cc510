/*
 * Drives coroutines and timed callbacks from one RunFrame call. Start takes over a coroutine's
 * frame and runs its first step. Suspend then notes in the shared RoutineEntry which coroutine is
 * innermost and what it waits for, and RunFrame resumes that coroutine once Ready agrees. Stopping
 * and cancelling only set flags; Sweep does the erasing, at the end of a frame or after a Start
 * made outside one.
 */
#include "platform/engine/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Console.h"

namespace engine {

namespace {
RoutineRunner* g_current = nullptr;
// Waits of whole fixed steps land within float noise of their deadline.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// --- coroutine plumbing -------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    auto& promise = self.promise();
    promise.done = true;
    // A nested routine that ends passes control straight to its parent, unless the entry was
    // stopped meanwhile: then control returns to whoever resumed it and the parent does not run
    // on. Only a routine without a continuation marks the entry finished.
    const bool stopped = promise.entry && promise.entry->stopped;
    if (promise.continuation && !stopped) return promise.continuation;
    if (promise.entry && !promise.continuation) promise.entry->finished = true;
    return std::noop_coroutine();
}

// Stopping the entry makes FinalAwaiter skip the parent, so an exception in a nested routine ends
// the whole chain and is not passed up to the awaiting routine.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {}
    Console::Write({"routine stopped by an exception: " + what, "", LogType::Exception});
    if (entry) entry->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child shares its parent's entry, so its waits land on the same record. Returning its handle
// runs it at once, inside the same resume call.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    return handle_;
}

namespace routine_detail {
void Suspend(std::coroutine_handle<Routine::promise_type> self, RoutineWait wait) {
    RoutineEntry* entry = self.promise().entry;
    if (!entry) return;
    entry->leaf = self;
    entry->wait = std::move(wait);
}
double GameTime() { return g_current ? g_current->gameTime() : 0.0; }
double RealTime() { return g_current ? g_current->realTime() : 0.0; }
uint64_t FrameCount() { return g_current ? g_current->frameCount() : 0; }
}  // namespace routine_detail

// --- runner --------------------------------------------------------------------------

RoutineRunner::RoutineRunner(Clock gameTime, Clock realTime, std::function<uint64_t()> frameCount)
    : gameTime_(std::move(gameTime)), realTime_(std::move(realTime)), frameCount_(std::move(frameCount)) {}

RoutineRunner::~RoutineRunner() {
    for (auto& entry : routines_) {
        if (entry->root) entry->root.destroy();
    }
    if (g_current == this) g_current = nullptr;
}

RoutineRunner* RoutineRunner::Current() { return g_current; }
void RoutineRunner::SetCurrent(RoutineRunner* runner) { g_current = runner; }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->hasOwner = owner != nullptr;
    entry->root = routine.release();
    entry->root.promise().entry = entry.get();
    entry->leaf = entry->root;
    // Promises keep a raw pointer to the entry. It survives growth of routines_ because each entry
    // has its own heap allocation.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    // While this is set, a Sweep caused by a nested Start leaves the executing frame alone.
    ref.running = true;
    ref.root.resume();
    ref.running = false;
    // Copy the id before Sweep, which frees the entry if the routine ended in its first step.
    const RoutineHandle handle{ref.id};
    // RunFrame walks routines_ by index, so nothing may be erased during its pass.
    if (!runningFrame_) Sweep();
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& entry : routines_) {
        if (entry->id == handle.id) entry->stopped = true;
    }
}

void RoutineRunner::StopAllOf(const Component* owner) {
    for (auto& entry : routines_) {
        // The hasOwner test keeps a null argument from matching routines that belong to no
        // component.
        if (entry->hasOwner && entry->owner.raw() == owner) entry->stopped = true;
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& entry : routines_) {
        if (entry->id == handle.id) return !entry->stopped && !entry->finished;
    }
    return false;
}

InvokeHandle RoutineRunner::Invoke(Component* owner, std::function<void()> action, double delay, double interval) {
    InvokeEntry entry;
    entry.id = nextId_++;
    entry.owner = owner;
    entry.hasOwner = owner != nullptr;
    entry.action = std::move(action);
    // A negative delay counts as zero: at game time 10, a delay of -2 gives a due time of 10.
    entry.due = gameTime_() + std::max(0.0, delay);
    entry.interval = interval;
    invokes_.push_back(std::move(entry));
    return InvokeHandle{invokes_.back().id};
}

void RoutineRunner::CancelInvoke(InvokeHandle handle) {
    for (auto& entry : invokes_) {
        if (entry.id == handle.id) entry.cancelled = true;
    }
}

void RoutineRunner::CancelInvokesOf(const Component* owner) {
    for (auto& entry : invokes_) {
        if (entry.hasOwner && entry.owner.raw() == owner) entry.cancelled = true;
    }
}

bool RoutineRunner::HasInvokesOf(const Component* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& entry) {
        return !entry.cancelled && entry.hasOwner && entry.owner.raw() == owner;
    });
}

bool RoutineRunner::OwnerGone(const Handle<Component>& owner, bool hasOwner) const {
    if (!hasOwner) return false;
    return !owner.valid();
}

bool RoutineRunner::Ready(RoutineEntry& entry) const {
    const RoutineWait& wait = entry.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Frame:
            // Strictly greater: a wait holding frame 7 is over at frame 8, not within frame 7.
            return frameCount_() > wait.frame;
        case RoutineWait::Kind::Seconds:
            // Eight steps of 0.1 add up to 0.7999999999999999; without the slack, a wait until 0.8
            // would end one step late.
            return gameTime_() + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return realTime_() + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::Predicate:
            return wait.ready();
        case RoutineWait::Kind::Object:
            return !wait.object || !wait.object->keepWaiting();
        case RoutineWait::Kind::Nested:
            return false;
    }
    return false;
}

void RoutineRunner::Resume(RoutineEntry& entry) {
    // Clear the old wait first: the coroutine records its next one through Suspend during the
    // resume, and clearing afterwards would wipe it.
    entry.wait = {};
    auto leaf = entry.leaf;
    entry.running = true;
    leaf.resume();
    entry.running = false;
}

void RoutineRunner::RunFrame() {
    runningFrame_ = true;
    // Fixed up front, so routines started during this loop, which already took their first step in
    // Start, are not resumed again in the same frame.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.stopped || entry.finished) continue;
        if (OwnerGone(entry.owner, entry.hasOwner)) {
            entry.stopped = true;
            continue;
        }
        if (Ready(entry)) Resume(entry);
    }
    // Counted after the routines ran: a call they added can run this frame if due, while one added
    // by an action below waits for the next.
    const size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        if (invokes_[i].cancelled) continue;
        if (OwnerGone(invokes_[i].owner, invokes_[i].hasOwner)) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (gameTime_() + kTimeEpsilon < invokes_[i].due) continue;
        // The action may add invokes, so copy it out before calling.
        auto action = invokes_[i].action;
        if (invokes_[i].interval < 0) {
            invokes_[i].cancelled = true;
        } else {
            // Advances from the old due time, so repeats do not drift. With due 1.0, interval 0.5
            // and time 2.2, the action runs once, due becomes 1.5, and the next frame runs it
            // again.
            invokes_[i].due += std::max(invokes_[i].interval, 1e-6);
        }
        action();
    }
    runningFrame_ = false;
    Sweep();
}

void RoutineRunner::Sweep() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& entry) {
        if (entry->running || !(entry->stopped || entry->finished)) return false;
        if (entry->root) entry->root.destroy();
        return true;
    });
    std::erase_if(invokes_, [](const InvokeEntry& entry) { return entry.cancelled; });
}

}  // namespace engine
