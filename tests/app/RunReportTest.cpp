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
    // The leading space lets it be appended to a command line. It ends in the bare path, so a test
    // can add a suffix such as "-text" to get a second, fresh data folder.
    std::string DataDir() const { return " --data-dir " + (folder.path() / "data").string(); }
    testsupport::TempFolder folder;
};

TEST_F(RunReportTest, ABotRunReportsEveryLevelWithItsGatesAndPrintsTheEventsAsTheyHappen) {
    const auto run = RunLanesweep("--headless --autoplay --levels 2 --report json" + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json levels = json::parse(run.out)["levels"];
    ASSERT_EQ(levels.size(), 2u) << levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The data folder is new, so play starts at level 1 and index 0 must hold it.
        EXPECT_EQ(levels[i]["level"], i + 1);
        EXPECT_EQ(levels[i]["result"], "won");
        EXPECT_GT(levels[i]["game_seconds"].get<double>(), 10);
        ASSERT_EQ(levels[i]["gates"].size(), 3u);
        for (const json& gate : levels[i]["gates"]) {
            // A gate that was passed without a revive must have counted at least what it needed.
            EXPECT_GE(gate["counted"].get<int>(), gate["needed"].get<int>()) << gate;
            EXPECT_EQ(gate["revived"], false);
        }
    }

    // The suffix gives this run a store of its own; with the first one it would go on from the
    // saved progress instead of winning levels 1 and 2 again.
    const auto text = RunLanesweep("--headless --autoplay --levels 2" + DataDir() + "-text");
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find(" level 1 won\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" panel opened: Canvas/Game Panel\n"), std::string::npos) << text.out;
    EXPECT_LT(text.out.find(" level 1 won\n"), text.out.find(" level 2 won\n"));
    EXPECT_NE(text.out.find("levels won 2, lost 0\n"), std::string::npos) << text.out;
}

// A money user's start line loads the lucky draw in the frame the level is won: each of
// those wins is counted, and the journal's wins are the report's.
TEST_F(RunReportTest, AMoneyUsersLevelsWonAreTheJournalsWins) {
    testsupport::WriteText(folder.path() / "host.json",
                           R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0}})");
    const auto run =
        RunLanesweep("--headless --autoplay --levels 30 --report json --host-config " +
                         (folder.path() / "host.json").string() + DataDir(),
                     "LANESWEEP_PRO_KEY=p LANESWEEP_ACCESS_KEY=a LANESWEEP_BONANZA_KEY=k LANESWEEP_BONANZA_SECRET=s");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    // This checks the premise: if the host settings had not made a money user, the counts below
    // would say nothing about the lucky draw.
    ASSERT_TRUE(report["money_user"]);
    EXPECT_EQ(report["levels_won"], 30);
    // Thirty wins from level 1 on leave the player at level 31.
    EXPECT_EQ(report["level_end"], 31);
    const std::string journal = testsupport::ReadText(folder.path() / "data" / "host" / "statistics.jsonl");
    size_t wins = 0;
    // The quotes are part of the search, so a longer event name that contains this one is not
    // counted. A win journalled twice would give 31, a missed one 29.
    for (size_t at = journal.find("\"hauler_game_win\""); at != std::string::npos;
         at = journal.find("\"hauler_game_win\"", at + 1))
        ++wins;
    EXPECT_EQ(wins, 30u);
    ASSERT_EQ(report["levels"].size(), 30u);
    for (const json& level : report["levels"]) EXPECT_EQ(level["result"], "won") << level["level"];
}

// A level ends when it is won or lost for good: a game over the revive undid goes on.
TEST_F(RunReportTest, LevelsCountOnlyLevelsWonOrLostForGood) {
    // This seed and skill fail one gate in the first six levels.
    struct Case {
        const char* revive;
        int won, lost;
    };
    // Both runs fail the same gate. Watching the video lets that level go on to a win, 6 and 0;
    // declining ends it as lost, 5 and 1. Either way six levels end, which is what --levels
    // counts.
    for (const Case c : {Case{"watch", 6, 0}, Case{"decline", 5, 1}}) {
        SCOPED_TRACE(c.revive);
        const auto run =
            RunLanesweep(std::string("--headless --autoplay --autoplay-skill 0.1 --seed 3 --levels 6 --report json "
                                     "--autoplay-revive ") +
                         c.revive + DataDir() + "-" + c.revive);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json report = json::parse(run.out);
        EXPECT_EQ(report["games_over"], 1);
        EXPECT_EQ(report["levels_won"], c.won);
        EXPECT_EQ(report["levels_lost"], c.lost);
        int lost = 0;
        // The loss is counted again from the list, so the total and the entries have to agree.
        for (const json& level : report["levels"]) lost += level["result"] == "lost" ? 1 : 0;
        EXPECT_EQ(lost, c.lost);
    }
}

TEST_F(RunReportTest, AStuckBotRunStopsAfterTenGameMinutesNamingTheSceneAndPanels) {
    // The script holds the only finger still, for longer than the watchdog waits.
    const std::filesystem::path script = folder.path() / "hold.json";
    // Start and end of the drag are the same point, so the finger rests there for 900 seconds,
    // well past the watchdog's 600.
    testsupport::WriteText(script, R"([{"drag": {"from": [540, 600], "to": [540, 600], "seconds": 900}}])");
    const auto run =
        RunLanesweep("--headless --autoplay --levels 1 --report json --script " + script.string() + DataDir());
    // The watchdog has an exit code of its own, and the report still comes out on standard output,
    // where its clock must read 600 to within 0.1.
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("watchdog: no level ended for 600 game seconds; scene Game, open panels: "),
              std::string::npos)
        << run.err;
    EXPECT_NEAR(json::parse(run.out)["game_seconds"].get<double>(), 600, 0.1);
}

TEST_F(RunReportTest, VersionNamesTheTablesByTheirDigest) {
    const auto run = RunLanesweep("--version");
    ASSERT_EQ(run.exitCode, 0);
    // The expected digest is computed from the source tree's tables, so the executable must name
    // the very same ones.
    const std::string shipped = app::TablesDigest(std::string(LANESWEEP_SOURCE_DIR) + "/data");
    EXPECT_NE(run.out.find("lanesweep "), std::string::npos);
    EXPECT_NE(run.out.find("tables " + shipped + "\n"), std::string::npos) << run.out;

    // The copy lies in another folder and keeps its digest, so the digest depends on the tables
    // and not on where they are. Replacing the content of one table must then change it.
    std::filesystem::copy(std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile", folder.path() / "JsonFile");
    EXPECT_EQ(app::TablesDigest(folder.path()), shipped);
    testsupport::WriteText(folder.path() / "JsonFile" / "Money.json", "[]");
    EXPECT_NE(app::TablesDigest(folder.path()), shipped);
}

}  // namespace
