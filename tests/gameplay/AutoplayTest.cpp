// The autoplay bot through the game executable: it plays levels headless, its report
// matches the store, and a seed fixes the whole run.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/EngineFixture.h"

namespace {

// Runs the executable through the shell and returns its standard output. The arguments are not
// quoted, so a space inside a path would split it.
std::string RunGame(const std::string& arguments, int* exitCode = nullptr) {
    const std::string command = std::string(LANESWEEP_BIN_DIR) + "/lanesweep " + arguments + " 2>/dev/null";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
    // The output is read to its end before pclose waits for the process, so a long report cannot
    // block on a full pipe. An exit that was not normal, such as by a signal, is reported as -1.
    const int status = pclose(pipe);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

nlohmann::json Autoplay(const testsupport::TempFolder& data, int levels, int seed) {
    int exitCode = 0;
    const std::string out = RunGame("--headless --autoplay --levels " + std::to_string(levels) + " --seed " +
                                        std::to_string(seed) + " --report json --data-dir " + data.path().string(),
                                    &exitCode);
    EXPECT_EQ(exitCode, 0) << out;
    auto report = nlohmann::json::parse(out);
    // Real elapsed time differs between runs and would break the comparison of two reports with
    // the same seed.
    report.erase("wall_seconds");
    return report;
}

TEST(AutoplayTest, TheBotPlaysLevelsAndTheReportMatchesTheStore) {
    testsupport::TempFolder data;
    const nlohmann::json report = Autoplay(data, 3, 2);
    EXPECT_EQ(report["level_start"], 1);
    // Each of the three levels played ends either won or lost, so the two counts add up to 3.
    EXPECT_EQ(report["levels_won"].get<int>() + report["games_over"].get<int>(), 3);
    EXPECT_GE(report["levels_won"].get<int>(), 2);
    EXPECT_GE(report["stages_passed"].get<int>(), 3 * report["levels_won"].get<int>());
    EXPECT_GT(report["props_counted"].get<int>(), 0);
    // A second process reads the level, so the value must have reached the data folder and not
    // just the first one's memory.
    EXPECT_EQ(RunGame("store get level --data-dir " + data.path().string()),
              std::to_string(report["level_end"].get<int>()) + "\n");
}

TEST(AutoplayTest, TheSameSeedGivesTheSameRun) {
    testsupport::TempFolder first;
    // Separate folders keep the second run from starting at the progress the first one saved.
    testsupport::TempFolder second;
    EXPECT_EQ(Autoplay(first, 3, 5), Autoplay(second, 3, 5));
}

TEST(AutoplayTest, LevelsWithoutAPlayerAreRefusedHeadless) {
    int exitCode = 0;
    RunGame("--headless --levels 2", &exitCode);
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
