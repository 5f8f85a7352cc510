#pragma once
// Timers of the host app on the engine's game time. The host app runs them from the
// frame loop (as an engine system), so host answers come on the main thread and move
// with the test clock like everything else.
#include <cstddef>
#include <functional>
#include <map>

namespace engine {
class Engine;
}

namespace hostapp {

class HostScheduler {
public:
    explicit HostScheduler(const engine::Engine& engine) : engine_(engine) {}

    double now() const;
    void At(double gameTime, std::function<void()> action);
    void After(double seconds, std::function<void()> action);
    // Runs every timer due by now, earliest first; timers due at the same time run in
    // the order they were set. A timer set by a running one runs in this call if due.
    void RunDue();
    size_t pending() const { return timers_.size(); }

private:
    const engine::Engine& engine_;
    std::multimap<double, std::function<void()>> timers_;
};

}  // namespace hostapp
