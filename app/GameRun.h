#pragma once
// One run of the game: sets up the engine, the store and the scenes from the launch
// options, steps frames until the run's end, and reports.
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/LaunchOptions.h"

namespace app {

class GameRun {
public:
    static constexpr double kDefaultHeadlessSeconds = 60.0;
    static constexpr double kProgressEverySeconds = 10.0;

    explicit GameRun(const LaunchOptions& options);
    // Returns the process exit code.
    int Run(std::ostream& out);

private:
    bool Finished(int64_t frames, double gameSeconds) const;
    LaunchOptions options_;
};

}  // namespace app
