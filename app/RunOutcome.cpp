/*
 * Takes the store's commit state and the received stop signal as one snapshot, from which the exit
 * code, the report entries and the stderr line are derived, so that the three agree.
 */
#include "app/RunOutcome.h"

#include <csignal>
#include <cstring>

#include "app/ExitStatus.h"
#include "app/StopSignals.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

namespace {
std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "signal " + std::to_string(signal);
    }
}
}  // namespace

RunOutcome RunOutcome::After(const engine::KeyValueStore& store) {
    RunOutcome outcome;
    outcome.saved = store.Saved();
    if (!outcome.saved) outcome.saveFailure = store.CommitFailure();
    outcome.signal = StopSignals::Received();
    return outcome;
}

int RunOutcome::ExitCode() const {
    // The signal outranks a failed save, which then shows only in the report and in Problem().
    if (signal != 0) return ExitForSignal(signal);
    return saved ? kExitOk : kExitFailure;
}

void RunOutcome::AddTo(nlohmann::json& report) const {
    report["saved"] = saved;
    if (signal != 0) report["signal"] = SignalName(signal);
}

std::string RunOutcome::Problem() const {
    std::string problem;
    if (!saved) {
        problem =
            "progress not saved: " + (saveFailure.empty() ? std::string("the store did not commit") : saveFailure);
    }
    if (signal != 0) {
        // Both parts can apply, as in "progress not saved: the store did not commit; stopped by
        // SIGINT".
        problem += (problem.empty() ? "" : "; ") + std::string("stopped by ") + SignalName(signal);
    }
    return problem;
}

}  // namespace app
