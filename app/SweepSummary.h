#pragma once
// What a sweep's runs say per player skill and level: how many runs reached a level, how
// often an attempt at it was won (with a 95 % interval), how long it took, how many props
// went into its gates against what they needed, and how many revives it took. Built from
// the lines of runs.jsonl, so one sweep, merged shards and the HTML report agree.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct GateFigures {
    int attempts = 0;
    double meanCounted = 0;
    double meanNeeded = 0;
};

// The pass rates a designer wants a sweep's levels to keep: LOW to HIGH, at one player
// skill or at every skill.
struct DifficultyBand {
    double low = 0;
    double high = 1;
    std::optional<double> skill;

    bool AppliesTo(double playerSkill) const { return !skill || *skill == playerSkill; }
    // "70%-100% at skill 0.3"
    std::string Text() const;
    nlohmann::json ToJson() const;
    // Null when the JSON holds no band.
    static std::optional<DifficultyBand> FromJson(const nlohmann::json& json);
};

// Where a level's pass rate lies against the band.
enum class BandMark { None, Inside, Below, Above };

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
    BandMark band = BandMark::None;  // None: no band at this skill
    bool bandSure = false;           // outside, and so is the whole 95 % interval
};

struct SkillFigures {
    double skill = 1;
    int runs = 0;
    int runsOk = 0;
    int runsFailed = 0;                // ended badly: crashed, timed out, exit code not 0, no report
    std::vector<LevelFigures> levels;  // by level number
};

struct SweepSummary {
    std::vector<SkillFigures> skills;  // by skill, lowest first
    std::optional<DifficultyBand> band;

    static SweepSummary FromRuns(const std::vector<nlohmann::json>& runs);
    // Marks every level of the band's skill (every skill, without one) by where its pass
    // rate lies.
    void MarkBand(const DifficultyBand& band);
    // The levels outside the band, as (skill, level).
    std::vector<std::pair<double, int>> OutsideBand() const;
    nlohmann::json ToJson() const;
    // A fixed-width table, one line per skill and level (with a band column and a line
    // naming the levels outside, when marked).
    std::string Table() const;
};

// The lines of a runs.jsonl file. Throws std::runtime_error naming the file, or the
// line that is not a JSON object.
std::vector<nlohmann::json> ReadRunsFile(const std::filesystem::path& file);

// The 95 % Wilson score interval of passes out of attempts, as {low, high}.
std::pair<double, double> WilsonInterval(int passes, int attempts);

}  // namespace app
