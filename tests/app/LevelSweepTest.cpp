// Every level the game builds can be passed: the bot, starting at each level in turn,
// wins it with at least one of a few seeds. A level that no seed passes is one whose
// gates ask for more than its props can give, or props the vehicle cannot reach.
// Long (a hundred headless runs of the real executable): label "long".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StoreFile.h"
#include "core/GameManager.h"
#include "platform/engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

constexpr int kLastLevel = 100;
constexpr int kSeeds[] = {1, 2, 3, 4, 5, 6};

// One level from its start line, the bot playing; true when it is won.
bool BotWinsLevel(int level, int seed, std::string& report) {
    testsupport::TempFolder data;
    {
        engine::KeyValueStore store(app::StoreFileIn(data.path()));
        store.SetInt(GameManager::kLevelKey, level);
    }
    const testsupport::GameOutput run =
        testsupport::RunLanesweep("--headless --autoplay --levels 1 --report json --seed " + std::to_string(seed) +
                                  " --data-dir " + data.path().string());
    report = run.out;
    if (run.exitCode != 0) return false;
    const auto figures = nlohmann::json::parse(run.out, nullptr, false);
    return !figures.is_discarded() && figures.value("level_start", 0) == level && figures.value("levels_won", 0) == 1;
}

TEST(LongLevelSweepTest, TheBotPassesEveryLevelWithOneOfAFewSeeds) {
    std::vector<std::string> unpassed;
    for (int level = 1; level <= kLastLevel; ++level) {
        bool won = false;
        std::string report;
        for (int seed : kSeeds) {
            if ((won = BotWinsLevel(level, seed, report))) break;
        }
        if (!won) unpassed.push_back("level " + std::to_string(level) + " (last report: " + report + ")");
    }
    EXPECT_TRUE(unpassed.empty()) << ::testing::PrintToString(unpassed);
}

}  // namespace
