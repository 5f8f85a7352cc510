// What a run tells about itself: the report's levels, the progress events, the summary
// line, the watchdog and the version.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TablesDigest.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::RunLanesweep;

class RunReportTest : public ::testing::Test {
protected:
    // The leading space lets the tests append this straight to the other arguments.
    std::string DataDir() const { return " --data-dir " + (folder.path() / "data").string(); }
    // GoogleTest builds a new fixture for each test, so no test starts from another's saved
    // progress.
    testsupport::TempFolder folder;
};

TEST_F(RunReportTest, ABotRunReportsEveryLevelWithItsGatesAndPrintsTheEventsAsTheyHappen) {
    const auto run = RunLanesweep("--headless --autoplay --levels 2 --report json" + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json levels = json::parse(run.out)["levels"];
    // Asserted, not just expected, because the loop below takes its length from this list and
    // would pass on an empty one.
    ASSERT_EQ(levels.size(), 2u) << levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]["level"], i + 1);
        EXPECT_EQ(levels[i]["result"], "won");
        EXPECT_GT(levels[i]["game_seconds"].get<double>(), 10);
        ASSERT_EQ(levels[i]["gates"].size(), 3u);
        for (const json& gate : levels[i]["gates"]) {
            // The bot has to pass each gate on its own count; the next check rules out a revive
            // having helped.
            EXPECT_GE(gate["counted"].get<int>(), gate["needed"].get<int>()) << gate;
            EXPECT_EQ(gate["revived"], false);
        }
    }

    // The suffix turns the folder into "data-text", so the second run begins at level 1 again
    // instead of carrying on from the progress saved by the first.
    const auto text = RunLanesweep("--headless --autoplay --levels 2" + DataDir() + "-text");
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find(" level 1 won\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" panel opened: Canvas/Game Panel\n"), std::string::npos) << text.out;
    EXPECT_LT(text.out.find(" level 1 won\n"), text.out.find(" level 2 won\n"));
    EXPECT_NE(text.out.find("levels won 2, lost 0\n"), std::string::npos) << text.out;
}

TEST_F(RunReportTest, AStuckBotRunStopsAfterTenGameMinutesNamingTheSceneAndPanels) {
    // The script holds the only finger still, for longer than the watchdog waits.
    const std::filesystem::path script = folder.path() / "hold.json";
    // The drag starts and ends at the same point, and its 900 seconds outlast the 600 the watchdog
    // allows, so the script cannot finish first.
    testsupport::WriteText(script, R"([{"drag": {"from": [540, 600], "to": [540, 600], "seconds": 900}}])");
    const auto run =
        RunLanesweep("--headless --autoplay --levels 1 --report json --script " + script.string() + DataDir());
    EXPECT_EQ(run.exitCode, 4) << run.err;
    // The expected text stops before the panel names, which leaves their list free to change.
    EXPECT_NE(run.err.find("watchdog: no level ended for 600 game seconds; scene Game, open panels: "), std::string::npos)
        << run.err;
    // A run ended by the watchdog still prints its report, and its game clock stops within a tenth
    // of a second of the limit.
    EXPECT_NEAR(json::parse(run.out)["game_seconds"].get<double>(), 600, 0.1);
}

TEST_F(RunReportTest, VersionNamesTheTablesByTheirDigest) {
    const auto run = RunLanesweep("--version");
    ASSERT_EQ(run.exitCode, 0);
    const std::string shipped = app::TablesDigest(std::string(LANESWEEP_SOURCE_DIR) + "/data");
    EXPECT_NE(run.out.find("lanesweep "), std::string::npos);
    EXPECT_NE(run.out.find("tables " + shipped + "\n"), std::string::npos) << run.out;

    // Only the JsonFile folder is copied, so an equal digest shows that neither the location nor
    // the rest of the data folder enters into it.
    std::filesystem::copy(std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile", folder.path() / "JsonFile");
    EXPECT_EQ(app::TablesDigest(folder.path()), shipped);
    // Overwriting a single table must be enough to change the digest.
    testsupport::WriteText(folder.path() / "JsonFile" / "Money.json", "[]");
    EXPECT_NE(app::TablesDigest(folder.path()), shipped);
}

}  // namespace
