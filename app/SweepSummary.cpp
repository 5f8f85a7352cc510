/*
 * Turns the JSON lines of a sweep's runs into figures per player skill and level, and renders
 * those as JSON or as a text table. ReadRunsFile parses the lines; FromRuns adds them up in sorted
 * maps, then divides the totals into rates and means. The band is a separate, later step: MarkBand
 * writes a mark into every level, and OutsideBand, ToJson and Table only read the marks. So
 * MarkBand has to run after FromRuns and before any output that should show the band.
 */
#include "app/SweepSummary.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <fstream>

namespace app {

namespace {

// The two-sided 95% point of the normal distribution, which WilsonInterval needs.
constexpr double kZ95 = 1.959963984540054;

// Running totals of one level at one skill, kept apart from LevelFigures because means can only be
// taken once all runs are in.
struct LevelSums {
    std::vector<std::pair<double, uint32_t>> runsSeen;  // (skill, seed) of runs reaching it
    int attempts = 0;
    int passes = 0;
    double gameSeconds = 0;
    double counted = 0;
    double needed = 0;
    int revives = 0;
    std::vector<GateFigures> gates;  // sums first, means at the end
};

// A missing or non-numeric field adds 0 to a sum, while its attempt still counts and so lowers the
// mean.
double Number(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

// Takes a flag or a number. A gate counts once however large the number is, so revives is the
// number of gates revived at.
bool Revived(const nlohmann::json& gate) {
    const auto found = gate.find("revived");
    if (found == gate.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    return found->is_number() && found->get<double>() > 0;
}

const char* BandMarkName(BandMark mark) {
    switch (mark) {
        case BandMark::Inside:
            return "inside";
        case BandMark::Below:
            return "below";
        case BandMark::Above:
            return "above";
        case BandMark::None:
            break;
    }
    return "";
}

}  // namespace

// Blank lines are skipped but still numbered, so the number in the error matches what an editor
// shows.
std::vector<nlohmann::json> ReadRunsFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<nlohmann::json> runs;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty()) continue;
        // With exceptions off, malformed text gives a discarded value, which is no object either;
        // the one check below catches both cases.
        nlohmann::json run = nlohmann::json::parse(line, nullptr, false);
        if (!run.is_object())
            throw std::runtime_error(fmt::format("{} line {}: not a JSON object", file.string(), number));
        runs.push_back(std::move(run));
    }
    return runs;
}

// Unlike a plain p ± error, this interval stays usable for few attempts and for rates of 0 or 1.
// For 8 passes in 10, p is 0.8, the centre is pulled towards one half to 0.717 and half is 0.227,
// which gives about 0.49 to 0.94.
std::pair<double, double> WilsonInterval(int passes, int attempts) {
    // Nothing tried means nothing known: the widest interval, and no division by zero.
    if (attempts <= 0) return {0.0, 1.0};
    const double n = attempts;
    const double p = passes / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // Rounding can carry a limit just past 0 or 1 when no attempt or every attempt passed.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string DifficultyBand::Text() const {
    std::string text = fmt::format("{:g}%-{:g}%", 100 * low, 100 * high);
    return skill ? text + fmt::format(" at skill {:g}", *skill) : text + " at every skill";
}

nlohmann::json DifficultyBand::ToJson() const {
    nlohmann::json json = {{"low", low}, {"high", high}};
    // The null is written on purpose: FromJson reads any skill that is not a number as "every
    // skill", so a band survives the round trip.
    json["skill"] = skill ? nlohmann::json(*skill) : nlohmann::json(nullptr);
    return json;
}

// The contains checks must come first, because [] on a const object requires the key to exist.
std::optional<DifficultyBand> DifficultyBand::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("low") || !json.contains("high") || !json["low"].is_number() ||
        !json["high"].is_number()) {
        return std::nullopt;
    }
    DifficultyBand band{json["low"].get<double>(), json["high"].get<double>(), std::nullopt};
    if (json.contains("skill") && json["skill"].is_number()) band.skill = json["skill"].get<double>();
    return band;
}

// Resets each mark before setting it, so it can be called again with another band. A rate exactly
// on a limit is inside. With a band from 0.7, 5 passes in 10 are below but not sure, as the
// interval reaches 0.76; 2 in 10 are sure, as it ends at 0.51.
void SweepSummary::MarkBand(const DifficultyBand& given) {
    band = given;
    for (SkillFigures& skill : skills) {
        for (LevelFigures& level : skill.levels) {
            level.band = BandMark::None;
            level.bandSure = false;
            // AppliesTo compares doubles exactly, so the band's skill must be the very value the
            // runs carry.
            if (!given.AppliesTo(skill.skill)) continue;
            if (level.passRate < given.low) {
                level.band = BandMark::Below;
                level.bandSure = level.passHigh < given.low;
            } else if (level.passRate > given.high) {
                level.band = BandMark::Above;
                level.bandSure = level.passLow > given.high;
            } else {
                level.band = BandMark::Inside;
            }
        }
    }
}

// Reads the marks only, so it is empty until MarkBand has run.
std::vector<std::pair<double, int>> SweepSummary::OutsideBand() const {
    std::vector<std::pair<double, int>> outside;
    for (const SkillFigures& skill : skills) {
        for (const LevelFigures& level : skill.levels) {
            if (level.band == BandMark::Below || level.band == BandMark::Above)
                outside.emplace_back(skill.skill, level.level);
        }
    }
    return outside;
}

// The maps sort by skill and level number, which gives the output its order whatever the order of
// the runs.
SweepSummary SweepSummary::FromRuns(const std::vector<nlohmann::json>& runs) {
    std::map<double, SkillFigures> skills;
    std::map<double, std::map<int, LevelSums>> sums;
    for (const nlohmann::json& run : runs) {
        const double skill = run.value("skill", 1.0);
        SkillFigures& figures = skills[skill];
        figures.skill = skill;
        ++figures.runs;
        const bool ok = run.value("status", "") == "ok";
        ok ? ++figures.runsOk : ++figures.runsFailed;
        const auto report = run.find("report");
        // A run without a usable report still counts in runs above but adds no levels. Status is
        // not asked here: a failed run that has a report adds the levels it holds.
        if (report == run.end() || !report->is_object()) continue;
        const auto levels = report->find("levels");
        if (levels == report->end() || !levels->is_array()) continue;
        const uint32_t seed = run.value("seed", 0u);
        for (const nlohmann::json& entry : *levels) {
            if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_integer()) continue;
            LevelSums& level = sums[skill][entry["level"].get<int>()];
            // Only the last pair is compared, which is enough because one run's entries are added
            // together. If seed 7 loses level 3 twice and then wins it, that is 3 attempts, 1 pass
            // and 1 run reaching it.
            if (level.runsSeen.empty() || level.runsSeen.back() != std::make_pair(skill, seed)) {
                level.runsSeen.emplace_back(skill, seed);
            }
            ++level.attempts;
            if (entry.value("result", "") == "won") ++level.passes;
            level.gameSeconds += Number(entry, "game_seconds");
            const auto gates = entry.find("gates");
            if (gates == entry.end() || !gates->is_array()) continue;
            for (size_t g = 0; g < gates->size(); ++g) {
                const nlohmann::json& gate = (*gates)[g];
                if (!gate.is_object()) continue;
                // Gates are matched by their place in the array. An attempt may list fewer gates
                // than another, hence the growing vector and a separate attempt count per gate.
                if (level.gates.size() <= g) level.gates.resize(g + 1);
                ++level.gates[g].attempts;
                level.gates[g].meanCounted += Number(gate, "counted");
                level.gates[g].meanNeeded += Number(gate, "needed");
                level.counted += Number(gate, "counted");
                level.needed += Number(gate, "needed");
                if (Revived(gate)) ++level.revives;
            }
        }
    }

    SweepSummary summary;
    for (auto& [skill, figures] : skills) {
        for (auto& [number, level] : sums[skill]) {
            LevelFigures row;
            row.level = number;
            row.runsReaching = static_cast<int>(level.runsSeen.size());
            row.attempts = level.attempts;
            row.passes = level.passes;
            row.passRate = level.attempts > 0 ? static_cast<double>(level.passes) / level.attempts : 0.0;
            std::tie(row.passLow, row.passHigh) = WilsonInterval(level.passes, level.attempts);
            // Level means divide by the level's attempts, gate means by the attempts that list the
            // gate. If one attempt counts 10 and 6 props at two gates and another only 4 at the
            // first, the level mean is 10 and the gate means are 7 and 6.
            const double attempts = std::max(1, level.attempts);
            row.meanGameSeconds = level.gameSeconds / attempts;
            row.meanCounted = level.counted / attempts;
            row.meanNeeded = level.needed / attempts;
            row.revives = level.revives;
            for (GateFigures& gate : level.gates) {
                // A gate can have no attempts when its entry was no object but a later one in the
                // array was.
                if (gate.attempts > 0) {
                    gate.meanCounted /= gate.attempts;
                    gate.meanNeeded /= gate.attempts;
                }
            }
            row.gates = std::move(level.gates);
            figures.levels.push_back(std::move(row));
        }
        summary.skills.push_back(std::move(figures));
    }
    return summary;
}

nlohmann::json SweepSummary::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const SkillFigures& skill : skills) {
        nlohmann::json levels = nlohmann::json::array();
        for (const LevelFigures& level : skill.levels) {
            nlohmann::json gates = nlohmann::json::array();
            for (const GateFigures& gate : level.gates) {
                gates.push_back({{"attempts", gate.attempts},
                                 {"mean_counted", gate.meanCounted},
                                 {"mean_needed", gate.meanNeeded}});
            }
            levels.push_back({{"level", level.level},
                              {"runs_reaching", level.runsReaching},
                              {"attempts", level.attempts},
                              {"passes", level.passes},
                              {"pass_rate", level.passRate},
                              {"pass_low", level.passLow},
                              {"pass_high", level.passHigh},
                              {"mean_game_seconds", level.meanGameSeconds},
                              {"mean_counted", level.meanCounted},
                              {"mean_needed", level.meanNeeded},
                              {"revives", level.revives},
                              {"gates", gates}});
            // An unmarked level gets no band fields at all, so a reader can tell "no band here"
            // from "inside".
            if (level.band != BandMark::None) {
                levels.back()["band"] = BandMarkName(level.band);
                levels.back()["band_sure"] = level.bandSure;
            }
        }
        out.push_back({{"skill", skill.skill},
                       {"runs", skill.runs},
                       {"runs_ok", skill.runsOk},
                       {"runs_failed", skill.runsFailed},
                       {"levels", levels}});
    }
    return out;
}

std::string SweepSummary::Table() const {
    // The header widths must match the row format below: the interval takes 6+1+3+4+1 = 15
    // characters and props/needed 7+1+7 = 15.
    std::string table =
        fmt::format("{:>5} {:>5} {:>6} {:>8} {:>7} {:>15} {:>9} {:>15} {:>7}{}\n", "skill", "level", "runs", "attempts",
                    "passed", "95% interval", "game s", "props/needed", "revives", band ? "  band" : "");
    for (const SkillFigures& skill : skills) {
        for (const LevelFigures& level : skill.levels) {
            std::string mark;
            if (level.band == BandMark::Inside) mark = "  inside";
            // Levels outside stand out in capitals; the star marks those whose whole interval is
            // outside.
            if (level.band == BandMark::Below || level.band == BandMark::Above) {
                mark = std::string("  ") + (level.band == BandMark::Below ? "BELOW" : "ABOVE") +
                       (level.bandSure ? "*" : "");
            }
            table += fmt::format(
                "{:>5g} {:>5} {:>6} {:>8} {:>6.0f}% {:>6.0f}% - {:>4.0f}% {:>9.1f} {:>7.1f}/{:<7.1f} {:>7}{}\n",
                skill.skill, level.level, level.runsReaching, level.attempts, 100 * level.passRate, 100 * level.passLow,
                100 * level.passHigh, level.meanGameSeconds, level.meanCounted, level.meanNeeded, level.revives, mark);
        }
        table += fmt::format("skill {:g}: {} runs, {} ended well, {} failed\n", skill.skill, skill.runs, skill.runsOk,
                             skill.runsFailed);
    }
    if (band) {
        const auto outside = OutsideBand();
        std::string levels;
        for (const auto& [skill, level] : outside) {
            levels += fmt::format("{}{} (skill {:g})", levels.empty() ? "" : ", ", level, skill);
        }
        table += fmt::format("band {}: {}\n", band->Text(),
                             outside.empty() ? std::string("every level inside")
                                             : fmt::format("{} outside: {}", outside.size(), levels));
        // The legend for the star is printed only if some row carries one.
        const bool sure = std::any_of(skills.begin(), skills.end(), [](const SkillFigures& skill) {
            return std::any_of(skill.levels.begin(), skill.levels.end(),
                               [](const LevelFigures& l) { return l.bandSure; });
        });
        if (sure) table += "(* the whole 95% interval lies outside the band too)\n";
    }
    return table;
}

}  // namespace app
