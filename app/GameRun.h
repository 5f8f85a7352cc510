#pragma once
// One run of the game: sets up the engine, the store and the scenes from the launch
// options, steps frames until the run's end, and reports.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
class Engine;
}

namespace app {

class RunTally;

class GameRun {
public:
    static constexpr double kDefaultHeadlessSeconds = 60.0;
    static constexpr double kProgressEverySeconds = 10.0;

    explicit GameRun(const LaunchOptions& options);
    // Returns the process exit code.
    int Run(std::ostream& out);

private:
    bool Finished(int64_t frames, double gameSeconds, const RunTally& tally) const;
    // Refuses option sets that would run for ever with nobody playing.
    void CheckRunEnds() const;
    // The configuration tables and the progress store, before the first scene.
    static void LoadGameData();
    static std::string ProgressLine(const engine::Engine& engine, const RunTally& tally);
    static void AddPlayFigures(nlohmann::json& report, const RunTally& tally);
    LaunchOptions options_;
};

}  // namespace app
