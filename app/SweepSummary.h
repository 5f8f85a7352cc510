#pragma once
// What a sweep's runs say per player skill and level: how many runs reached a level, how
// often an attempt at it was won (with a 95 % interval), how long it took, how many props
// went into its gates against what they needed, and how many revives it took. Built from
// the lines of runs.jsonl, so one sweep, merged shards and the HTML report agree.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

struct GateFigures {
    int attempts = 0;
    double meanCounted = 0;
    double meanNeeded = 0;
};

struct LevelFigures {
    int level = 0;
    int runsReaching = 0;
    int attempts = 0;
    int passes = 0;
    double passRate = 0;
    double passLow = 0;  // 95 % Wilson score interval of the pass rate
    double passHigh = 0;
    double meanGameSeconds = 0;
    double meanCounted = 0;  // props counted into the level's gates, per attempt
    double meanNeeded = 0;
    int revives = 0;
    std::vector<GateFigures> gates;  // by gate, first gate first
};

struct SkillFigures {
    double skill = 1;
    int runs = 0;
    int runsOk = 0;
    int runsFailed = 0;  // ended badly: crashed, timed out, exit code not 0, no report
    std::vector<LevelFigures> levels;  // by level number
};

struct SweepSummary {
    std::vector<SkillFigures> skills;  // by skill, lowest first

    static SweepSummary FromRuns(const std::vector<nlohmann::json>& runs);
    nlohmann::json ToJson() const;
    // A fixed-width table, one line per skill and level.
    std::string Table() const;
};

// The lines of a runs.jsonl file. Throws std::runtime_error naming the file, or the
// line that is not a JSON object.
std::vector<nlohmann::json> ReadRunsFile(const std::filesystem::path& file);

// The 95 % Wilson score interval of passes out of attempts, as {low, high}.
std::pair<double, double> WilsonInterval(int passes, int attempts);

}  // namespace app
