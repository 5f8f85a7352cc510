#pragma once
// How a run ended, told the same way by the exit code, the report and the last line:
// whether the store holds the run's progress, and whether a signal stopped the run.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class KeyValueStore;
}

namespace app {

struct RunOutcome {
    bool saved = true;
    std::string saveFailure;  // why the last commit failed, when not saved
    int signal = 0;           // the stop signal, or 0

    // Read after the run's final commit.
    static RunOutcome After(const engine::KeyValueStore& store);

    // 128 + the signal for a stopped run, else 1 when progress was not saved, else 0.
    int ExitCode() const;
    // "saved" always; "signal" (its name) for a stopped run.
    void AddTo(nlohmann::json& report) const;
    // One line for stderr, or empty when the run ended well.
    std::string Problem() const;
};

}  // namespace app
