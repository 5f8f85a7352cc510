// Sweeps of seeds and player skills through the real game binary, their shards and the
// options they refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/SweepCommand.h"
#include "app/SweepSummary.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

using testsupport::GameBinary;
using testsupport::RunCommandLine;

// Reads one JSON value per line. A file that is missing gives an empty list instead of an error,
// so callers must check the size before they trust a loop over the result; a blank or broken line
// makes the parser throw.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Unlike ReadLines, a missing file is not silent here: the parser throws on empty input, which
// fails the test.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Returns the printed text with stderr dropped, so that it can be compared character for character
// with a table built in the test. The arguments go to the shell unquoted and are split at spaces,
// while the output folder is quoted. The exit code is stored if the caller passes a pointer.
std::string Sweep(const std::string& arguments, const std::filesystem::path& out, int* exitCode = nullptr) {
    const auto run = RunCommandLine(GameBinary() + " sweep " + arguments + " --out '" + out.string() + "' 2>/dev/null");
    if (exitCode) *exitCode = run.exitCode;
    return run.text;
}

TEST(SweepOptionsTest, ReadsSeedListsSkillsAndShards) {
    const app::SweepOptions options =
        app::ParseSweepOptions({"--seeds", "1,4,9-11", "--levels", "3", "--autoplay-skill", "1,0.3", "--shard", "2/3",
                                "--out", "D", "--host-config", "h.json", "--mute"});
    // A range includes both of its ends: 9-11 gives 9, 10 and 11 after the single seeds 1 and 4.
    EXPECT_EQ(options.seeds, (std::vector<uint32_t>{1, 4, 9, 10, 11}));
    // Skills come back in ascending order, although they were given as 1,0.3.
    EXPECT_EQ(options.skills, (std::vector<double>{0.3, 1}));
    EXPECT_EQ(options.shard, 2);
    EXPECT_EQ(options.shards, 3);
    // Options that are not the sweep's own are kept in their order, together with their values, to
    // be handed on to the game.
    EXPECT_EQ(options.gameOptions, (std::vector<std::string>{"--host-config", "h.json", "--mute"}));
}

TEST(SweepOptionsTest, RefusesWhatItCannotRun) {
    // The rows cover a reversed range, no seeds, zero levels, a skill above 1, shards outside 1 to
    // N, a missing folder or seed list, a merge without folders, and bands that are reversed,
    // above 1 or incomplete. The last row ties its band to skill 0.4, which no --autoplay-skill in
    // that row asks for.
    const std::vector<std::vector<std::string>> bad = {
        {"--seeds", "5-1", "--levels", "1", "--out", "D"},
        {"--seeds", "", "--levels", "1", "--out", "D"},
        {"--seeds", "1-2", "--levels", "0", "--out", "D"},
        {"--seeds", "1-2", "--levels", "1", "--autoplay-skill", "1.5", "--out", "D"},
        {"--seeds", "1-2", "--levels", "1", "--shard", "0/4", "--out", "D"},
        {"--seeds", "1-2", "--levels", "1", "--shard", "5/4", "--out", "D"},
        {"--seeds", "1-2", "--levels", "1"},
        {"--levels", "1", "--out", "D"},
        {"--merge"},
        {"--seeds", "1-2", "--levels", "1", "--out", "D", "--band", "0.9-0.5"},
        {"--seeds", "1-2", "--levels", "1", "--out", "D", "--band", "0.5-1.2"},
        {"--seeds", "1-2", "--levels", "1", "--out", "D", "--band", "0.5"},
        {"--seeds", "1-2", "--levels", "1", "--out", "D", "--band", "0.5-0.9@"},
        {"--seeds", "1-2", "--levels", "1", "--out", "D", "--band", "0.5-0.9@0.4"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(app::ParseSweepOptions(args), app::OptionError) << ::testing::PrintToString(args);
    }
}

TEST(SweepOptionsTest, ShardsSplitTheSeedsWithoutOverlap) {
    std::vector<uint32_t> seeds;
    // Eleven seeds do not divide evenly by four shards, so a split that dropped the remainder
    // would be noticed.
    for (uint32_t s = 1; s <= 11; ++s) seeds.push_back(s);
    // A multiset keeps duplicates: a seed given to two shards would appear twice and break the
    // comparison, where a plain set would hide it.
    std::multiset<uint32_t> all;
    for (int shard = 1; shard <= 4; ++shard) {
        for (uint32_t seed : app::ShardSeeds(seeds, shard, 4)) all.insert(seed);
    }
    EXPECT_EQ(all, std::multiset<uint32_t>(seeds.begin(), seeds.end()));
}

TEST(SweepSummaryTest, WilsonIntervalsHoldTheirKnownValues) {
    struct Case {
        int passes, attempts;
        double low, high;
    };
    // With no attempts nothing is known, so the interval is the whole range 0 to 1. For 10 of 10
    // at 95 % (z = 1.96) the lower end is 10 / (10 + 3.84) = 0.7225, and 0 of 10 mirrors it with
    // an upper end of 0.2775.
    for (const Case& c :
         {Case{0, 0, 0, 1}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1}, Case{0, 10, 0, 0.2775}}) {
        const auto [low, high] = app::WilsonInterval(c.passes, c.attempts);
        EXPECT_NEAR(low, c.low, 1e-3) << c.passes << "/" << c.attempts;
        EXPECT_NEAR(high, c.high, 1e-3) << c.passes << "/" << c.attempts;
    }
}

// One sweep of four seeds at two skills, the same seeds in two shards merged, and
// their summaries.
TEST(SweepCommandTest, RunsEverySeedAndSkillAndShardsMergeToTheSameSummary) {
    testsupport::TempFolder folder;
    // Four seeds at two skills make the eight runs expected below, played by up to four jobs at a
    // time.
    const std::string seeds = "--seeds 1-4 --levels 3 --autoplay-skill 0,1 --jobs 4";
    int exitCode = -1;
    const std::string table = Sweep(seeds, folder.path() / "whole", &exitCode);
    EXPECT_EQ(exitCode, 0);

    const auto runs = ReadLines(folder.path() / "whole" / "runs.jsonl");
    ASSERT_EQ(runs.size(), 8u);
    // Pairs of skill and seed: eight distinct pairs from eight lines prove that no combination was
    // left out or played twice, whatever order the lines have.
    std::set<std::pair<double, uint32_t>> played;
    int lostAtWorst = 0;
    int lostAtBest = 0;
    for (const auto& run : runs) {
        played.insert({run["skill"].get<double>(), run["seed"].get<uint32_t>()});
        EXPECT_EQ(run["status"], "ok") << run.dump();
        ASSERT_TRUE(run["report"].is_object());
        // The seed the game itself reports must match the one the sweep recorded, which shows that
        // it reached the game.
        EXPECT_EQ(run["report"]["seed"], run["seed"]);
        const int lost = run["report"]["games_over"].get<int>();
        (run["skill"].get<double>() < 1 ? lostAtWorst : lostAtBest) += lost;
        // A report without a level list counts as an empty one, so this loop checks the shape of
        // the levels that are there, not their number.
        for (const auto& level : run["report"].value("levels", nlohmann::json::array())) {
            EXPECT_TRUE(level.contains("level") && level.contains("result") && level.contains("gates")) << level.dump();
        }
    }
    EXPECT_EQ(played.size(), 8u);
    // The weakest player loses where the best bot wins the early levels.
    EXPECT_EQ(lostAtBest, 0);
    EXPECT_GT(lostAtWorst, 0);

    // What is printed and stored is what the runs say.
    const auto summary = ReadJson(folder.path() / "whole" / "summary.json");
    // The summary is worked out again from the stored lines, so the runs file alone must be enough
    // to rebuild both the summary and the table.
    EXPECT_EQ(summary, app::SweepSummary::FromRuns(runs).ToJson());
    EXPECT_EQ(table, app::SweepSummary::FromRuns(runs).Table());

    // Each shard takes two of the four seeds at both skills, hence four lines in its file.
    Sweep(seeds + " --shard 1/2", folder.path() / "a");
    Sweep(seeds + " --shard 2/2", folder.path() / "b");
    EXPECT_EQ(ReadLines(folder.path() / "a" / "runs.jsonl").size(), 4u);
    const auto merged =
        RunCommandLine(GameBinary() + " sweep --merge '" + (folder.path() / "a").string() + "' '" +
                       (folder.path() / "b").string() + "' --out '" + (folder.path() / "merged").string() + "'");
    EXPECT_EQ(merged.exitCode, 0);
    // Equality needs a seed and skill to give the same results in separate sweeps, and the summary
    // not to depend on how the runs were divided.
    EXPECT_EQ(ReadJson(folder.path() / "merged" / "summary.json"), summary);
}

// The weakest player declining revives loses attempts at the first levels: a band of
// 90 % to 100 % marks them, in the table, the summary and a merge of the folder.
TEST(SweepCommandTest, LevelsOutsideTheBandAreMarkedAndFailTheSweep) {
    testsupport::TempFolder folder;
    int exitCode = -1;
    const std::string table = Sweep(
        "--seeds 1-4 --levels 3 --autoplay-skill 0,1 --autoplay-revive decline --jobs 4 "
        "--band 0.9-1@0",
        folder.path() / "sweep", &exitCode);
    // The runs themselves may all succeed; levels outside the band are enough to turn the exit
    // code to 1.
    EXPECT_EQ(exitCode, 1) << table;
    EXPECT_NE(table.find("BELOW"), std::string::npos) << table;
    EXPECT_NE(table.find("band 90%-100% at skill 0: "), std::string::npos) << table;
    int below = 0;
    for (const auto& skill : ReadJson(folder.path() / "sweep" / "summary.json")) {
        for (const auto& level : skill["levels"]) {
            // Only the band's skill is marked.
            EXPECT_EQ(level.contains("band"), skill["skill"] == 0) << level.dump();
            // The empty default covers levels of the other skill, which carry no mark.
            if (level.value("band", "") == "below") {
                ++below;
                EXPECT_LT(level["pass_rate"].get<double>(), 0.9);
            }
        }
    }
    // Without this count the checks in the loop would also pass if no level had been marked at
    // all.
    EXPECT_GT(below, 0);
    // The band is not repeated on this command line, so the merge has to take it from the folder.
    // It must then print the same table and fail in the same way.
    const auto merged = RunCommandLine(GameBinary() + " sweep --merge '" + (folder.path() / "sweep").string() + "'");
    EXPECT_EQ(merged.exitCode, 1);
    EXPECT_EQ(merged.text, table);
}

TEST(SweepCommandTest, ARunThatFailsIsRecordedAndTheSweepGoesOn) {
    testsupport::TempFolder folder;
    int exitCode = -1;
    // The sweep does not know this option and passes it on; the game refuses it with exit code 2
    // in each run. The sweep still records both seeds and ends with its own code 1.
    Sweep("--seeds 1-2 --levels 1 --jobs 2 --no-such-option", folder.path(), &exitCode);
    EXPECT_EQ(exitCode, 1);
    const auto runs = ReadLines(folder.path() / "runs.jsonl");
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_EQ(run["status"], "failed");
        EXPECT_EQ(run["exit_code"], 2);
        EXPECT_NE(run["stderr"].get<std::string>().find("--no-such-option"), std::string::npos);
    }
}

}  // namespace
