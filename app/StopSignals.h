#pragma once
// SIGINT and SIGTERM ask a run to stop: the run ends at the next frame boundary, saves
// and exits with 128 + the signal.
namespace app {

class StopSignals {
public:
    static void Install();
    // The signal that asked for the stop, or 0.
    static int Received();
    // Forgets a received signal (tests).
    static void Reset();
};

}  // namespace app
