/*
 * Keeps actions sorted by due time on the engine's clock until RunDue runs them.
 */
#include "platform/engine/GameTimers.h"

#include "platform/engine/Engine.h"

namespace engine {

double GameTimers::now() const { return engine_.frameTime(); }

void GameTimers::At(double gameTime, std::function<void()> action) { timers_.emplace(gameTime, std::move(action)); }

void GameTimers::After(double seconds, std::function<void()> action) { At(now() + seconds, std::move(action)); }

void GameTimers::RunDue() {
    const double time = now();
    while (!timers_.empty() && timers_.begin()->first <= time) {
        // Taken out of the map before it runs, because the action may itself set timers or call
        // RunDue.
        auto action = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        action();
    }
}

}  // namespace engine
