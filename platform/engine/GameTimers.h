#pragma once
// Timers on the engine's game time, run from the frame loop by whoever owns them (the
// host app, the ad plug-in), so their actions come on the main thread and move with the
// test clock like everything else.
#include <cstddef>
#include <functional>
#include <map>

namespace engine {

class Engine;

class GameTimers {
public:
    explicit GameTimers(const Engine& engine) : engine_(engine) {}

    double now() const;
    void At(double gameTime, std::function<void()> action);
    void After(double seconds, std::function<void()> action);
    // Runs every timer due by now, earliest first; timers due at the same time run in
    // the order they were set. A timer set by a running one runs in this call if due.
    void RunDue();
    size_t pending() const { return timers_.size(); }

private:
    const Engine& engine_;
    std::multimap<double, std::function<void()>> timers_;
};

}  // namespace engine
