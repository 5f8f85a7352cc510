#pragma once
// Stops a headless bot run whose game no longer moves: when no level has ended (won
// or lost) for kQuietSeconds of game time, the run ends with exit code kExitCode, so a
// sweep or CI never hangs on a stuck game.
namespace app {

class Watchdog {
public:
    static constexpr double kQuietSeconds = 600;
    static constexpr int kExitCode = 4;

    // Only an armed watchdog ever fires (a headless --autoplay --levels run).
    explicit Watchdog(bool armed) : armed_(armed) {}

    // After each frame: `lastEndSeconds` is the game time the last level ended (0 for none).
    void Check(double nowSeconds, double lastEndSeconds) {
        if (armed_ && nowSeconds - lastEndSeconds + 1e-9 >= kQuietSeconds) fired_ = true;
    }
    bool fired() const { return fired_; }

private:
    bool armed_;
    bool fired_ = false;
};

}  // namespace app
