#pragma once
// Routines are C++20 coroutines run by the engine on the main thread:
//
//   Routine Blink(Image& image) {
//       co_await WaitForSeconds(1.0f);   // game time
//       co_await NextFrame();
//       co_await FadeOut(image);         // a nested routine; its first step runs now
//       co_await WaitUntil([&] { return image.fillAmount <= 0; });
//   }
//
// The first step runs inside StartRoutine. Waits resume in the routine phase of a
// frame (after updates, so after that frame's physics): a wait of N seconds resumes in
// the first frame whose game time is at or past its deadline. Each wait counts from
// the moment it begins; chained waits do not carry the previous wait's overshoot.
//
// GCC 12: a lambda that captures a shared_ptr by value, built inside the co_await
// expression (co_await WaitUntil([p] { ... })), has its capture released twice. Build
// the condition before the co_await, or capture a plain pointer or a reference.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct InvokeHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const InvokeHandle&) const = default;
};

// A wait polled once a frame until it stops waiting.
class WaitObject {
public:
    virtual ~WaitObject() = default;
    virtual bool keepWaiting() = 0;
};

struct RoutineEntry;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Predicate, Object, Nested };
    Kind kind = Kind::None;
    double until = 0;    // Seconds: game time; RealSeconds: real time
    uint64_t frame = 0;  // Frame: the frame in which it suspended
    std::function<bool()> ready;
    std::shared_ptr<WaitObject> object;
};

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;  // the routine waiting on this one
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.promise().done; }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting routine.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace routine_detail {
// Records the wait in the running routine's entry; used by the awaitables below.
void Suspend(std::coroutine_handle<Routine::promise_type> self, RoutineWait wait);
double GameTime();
double RealTime();
uint64_t FrameCount();
}  // namespace routine_detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Frame;
        wait.frame = routine_detail::FrameCount();
        routine_detail::Suspend(self, std::move(wait));
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Seconds;
        wait.until = routine_detail::GameTime() + seconds;
        routine_detail::Suspend(self, std::move(wait));
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::RealSeconds;
        wait.until = routine_detail::RealTime() + seconds;
        routine_detail::Suspend(self, std::move(wait));
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Predicate;
        wait.ready = std::move(condition);
        routine_detail::Suspend(self, std::move(wait));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Predicate;
        wait.ready = [c = std::move(condition)] { return !c(); };
        routine_detail::Suspend(self, std::move(wait));
    }
    void await_resume() const noexcept {}
};

// Waits on a wait object (a download, a loader) polled once a frame.
struct WaitFor {
    explicit WaitFor(std::shared_ptr<WaitObject> object) : object(std::move(object)) {}
    std::shared_ptr<WaitObject> object;
    bool await_ready() const { return !object || !object->keepWaiting(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Object;
        wait.object = std::move(object);
        routine_detail::Suspend(self, std::move(wait));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
