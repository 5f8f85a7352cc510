/*
 * Builds one HTML page from sweep folders and simulation files and writes it in one go.
 * ParseReportOptions sorts the command line into inputs and an output path; RunReportCommand
 * merges the runs, turns them into a SweepSummary and hands that to the Add functions, each of
 * which appends one section to a shared Page. The order of those calls is the order of the
 * sections on the page, and the band has to be marked on the summary before they read it. Problems
 * found here are raised as exceptions: OptionError for arguments, runtime_error for unreadable
 * input or a page that cannot be written.
 */
#include "app/ReportCommand.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/LaunchOptions.h"
#include "app/ReportClips.h"
#include "app/SvgPlot.h"
#include "app/SweepSummary.h"

namespace app {

namespace {

constexpr const char* kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;max-width:1000px}
h1{font-size:24px}h2{font-size:18px;margin-top:36px}
table{border-collapse:collapse;margin:8px 0 16px;font-size:13px}
th,td{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#f2f2f2}
td.l,th.l{text-align:left}.note{color:#666;font-size:13px}td.out{color:#d62020;font-weight:bold}
.clips{display:flex;flex-wrap:wrap;gap:16px}figure.clip{margin:0;width:270px;font-size:13px}
figure.clip video{display:block;background:#000})";

// Parsing runs with exceptions switched off, so malformed text comes back as a discarded value; it
// is then turned into an error that names the file, which the parser's own message would not do.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error(file.string() + ": not valid JSON");
    return value;
}

std::vector<nlohmann::json> ReadRuns(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "runs.jsonl";
    if (!std::filesystem::exists(file)) {
        throw std::runtime_error("cannot read " + file.string() + " (is " + folder.string() + " a sweep folder?)");
    }
    return ReadRunsFile(file);
}

// The band the sweep was run with, from its sweep.json.
std::optional<DifficultyBand> SweepBand(const std::filesystem::path& folder) {
    // A folder without sweep.json simply has no band, while one whose sweep.json is malformed
    // makes ReadJson throw and ends the report.
    const std::filesystem::path file = folder / "sweep.json";
    if (!std::filesystem::exists(file)) return std::nullopt;
    const nlohmann::json parameters = ReadJson(file);
    return parameters.is_object() && parameters.contains("band") ? DifficultyBand::FromJson(parameters["band"])
                                                                 : std::nullopt;
}

// Escapes the text itself, so callers pass plain text; markup handed in would show up literally on
// the page.
std::string Cell(const std::string& text, bool left = false) {
    return fmt::format("<td{}>{}</td>", left ? " class=\"l\"" : "", EscapeHtml(text));
}

std::string HeaderRow(const std::vector<std::string>& names) {
    std::string row = "<tr>";
    for (size_t i = 0; i < names.size(); ++i) {
        row += fmt::format("<th{}>{}</th>", i == 0 ? " class=\"l\"" : "", EscapeHtml(names[i]));
    }
    return row + "</tr>\n";
}

std::string SkillName(double skill) { return fmt::format("skill {:g}", skill); }

// A compact text of a seed list: "1-50", "1-3, 7".
std::string SeedRanges(const std::set<uint32_t>& seeds) {
    // Copied from the set, which is already sorted and free of duplicates, into an indexable list;
    // the wider signed type keeps the + 1 below from wrapping to 0 at seed 4294967295.
    const std::vector<long long> list(seeds.begin(), seeds.end());
    std::string text;
    for (size_t i = 0; i < list.size();) {
        // j runs to the end of the stretch of consecutive seeds that starts at i. For 1, 2, 3, 7
        // it stops at index 2, giving "1-3", and i moves on to index 3, where the stretch is a
        // single seed and gives "7".
        size_t j = i;
        while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += j > i ? fmt::format("{}-{}", list[i], list[j]) : std::to_string(list[i]);
        i = j + 1;
    }
    return text.empty() ? "-" : text;
}

// Collects the sections' markup in call order. Add takes finished HTML and does not escape it, so
// each section must escape its own text before handing it over.
class Page {
public:
    void Add(const std::string& html) { body_ += html; }

    std::string Html(const std::string& title) const {
        // The style sheet and the body are arguments and not part of the format string, so their
        // braces are left alone. {0} is used twice, putting the escaped title in both the tab and
        // the heading.
        return fmt::format(
            "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>{0}</title>"
            "<style>{1}</style></head>\n<body>\n<h1>{0}</h1>\n{2}</body></html>\n",
            EscapeHtml(title), kStyle, body_);
    }

private:
    std::string body_;
};

// Mixes two sources: levels and game options come from the first sweep folder's sweep.json alone,
// while seeds, skills and run counts cover the merged runs of all folders. With several sweeps the
// first folder therefore speaks for the rest in those two rows.
void AddParameters(Page& page, const std::vector<std::filesystem::path>& sweeps,
                   const std::vector<nlohmann::json>& runs, const SweepSummary& summary) {
    nlohmann::json parameters = nlohmann::json::object();
    const std::filesystem::path file = sweeps.front() / "sweep.json";
    if (std::filesystem::exists(file)) parameters = ReadJson(file);
    std::string html = "<h2>Parameters</h2>\n<table>\n";
    auto row = [&](const std::string& name, const std::string& value) {
        html += "<tr>" + Cell(name, true) + Cell(value, true) + "</tr>\n";
    };
    std::set<uint32_t> seeds;
    for (const auto& run : runs) seeds.insert(run.value("seed", 0u));
    row("sweep folders", [&] {
        std::string text;
        for (const auto& s : sweeps) text += (text.empty() ? "" : ", ") + s.string();
        return text;
    }());
    row("seeds played", SeedRanges(seeds));
    row("levels per run", parameters.contains("levels") ? parameters["levels"].dump() : "-");
    std::string skills;
    for (const auto& skill : summary.skills) skills += (skills.empty() ? "" : ", ") + fmt::format("{:g}", skill.skill);
    row("player skills", skills.empty() ? "-" : skills);
    std::string options;
    if (parameters.contains("game_options") && parameters["game_options"].is_array()) {
        for (const auto& o : parameters["game_options"]) options += (options.empty() ? "" : " ") + o.get<std::string>();
    }
    row("game options", options.empty() ? "(none)" : options);
    // Failed runs are not counted directly: they are what is left of the merged runs after the
    // well-ended ones of each skill. With 40 runs of which 37 ended well, the row reads "40 (37
    // ended well, 3 failed)".
    int ok = 0;
    for (const auto& skill : summary.skills) ok += skill.runsOk;
    row("runs", fmt::format("{} ({} ended well, {} failed)", runs.size(), ok, static_cast<int>(runs.size()) - ok));
    html += "</table>\n";
    page.Add(html);
}

std::string BandCell(const LevelFigures& level) {
    switch (level.band) {
        case BandMark::None:
            return Cell("-");
        case BandMark::Inside:
            return Cell("inside");
        case BandMark::Below:
        case BandMark::Above:
            break;
    }
    const std::string text =
        std::string(level.band == BandMark::Below ? "below" : "above") + (level.bandSure ? " (whole interval)" : "");
    return "<td class=\"out\">" + EscapeHtml(text) + "</td>";
}

// The band is optional, and the header, the row cells, the plot's target and the note each test
// summary.band. The header and the cells must agree, or the rows would have a different number of
// columns from their heading.
void AddPassRates(Page& page, const SweepSummary& summary) {
    PlotDef plot{"Pass rate per level", "level", "attempts won", {}, 0.0, 1.0, true};
    if (summary.band) plot.target = PlotTarget{summary.band->low, summary.band->high, "band"};
    std::vector<std::string> header = {"skill", "level",     "runs reaching", "attempts",
                                       "won",   "pass rate", "95% interval"};
    if (summary.band) header.push_back("band");
    std::string table = "<table>\n" + HeaderRow(header);
    for (size_t i = 0; i < summary.skills.size(); ++i) {
        const SkillFigures& skill = summary.skills[i];
        // The colour follows the skill's index here and in the other sweep charts, so a skill
        // keeps its colour down the page.
        PlotSeries series{SkillName(skill.skill), SeriesColour(i), {}, {}, false};
        for (const LevelFigures& level : skill.levels) {
            series.points.push_back({static_cast<double>(level.level), level.passRate});
            series.band.push_back({static_cast<double>(level.level), level.passLow, level.passHigh});
            if (level.band == BandMark::Below || level.band == BandMark::Above) {
                series.flagged.push_back({static_cast<double>(level.level), level.passRate});
            }
            table += "<tr>" + Cell(fmt::format("{:g}", skill.skill), true) + Cell(std::to_string(level.level)) +
                     Cell(std::to_string(level.runsReaching)) + Cell(std::to_string(level.attempts)) +
                     Cell(std::to_string(level.passes)) + Cell(fmt::format("{:.0f}%", 100 * level.passRate)) +
                     Cell(fmt::format("{:.0f}% - {:.0f}%", 100 * level.passLow, 100 * level.passHigh)) +
                     (summary.band ? BandCell(level) : "") + "</tr>\n";
        }
        plot.series.push_back(std::move(series));
    }
    std::string note = "Share of attempts at a level that were won; the shaded band is the 95% Wilson interval.";
    if (summary.band) {
        const auto outside = summary.OutsideBand();
        note += fmt::format(" Difficulty band {} (green): {}.", summary.band->Text(),
                            outside.empty() ? std::string("every level inside")
                                            : fmt::format("{} level{} outside, ringed in red", outside.size(),
                                                          outside.size() == 1 ? "" : "s"));
    }
    page.Add("<h2>Pass rate per level</h2>\n<p class=\"note\">" + EscapeHtml(note) + "</p>\n" + RenderSvgPlot(plot) +
             table + "</table>\n");
}

void AddGameSeconds(Page& page, const SweepSummary& summary) {
    PlotDef plot{"Game seconds per level attempt", "level", "game seconds", {}};
    std::string table = "<table>\n" + HeaderRow({"skill", "level", "mean game seconds"});
    for (size_t i = 0; i < summary.skills.size(); ++i) {
        const SkillFigures& skill = summary.skills[i];
        PlotSeries series{SkillName(skill.skill), SeriesColour(i)};
        for (const LevelFigures& level : skill.levels) {
            series.points.push_back({static_cast<double>(level.level), level.meanGameSeconds});
            table += "<tr>" + Cell(fmt::format("{:g}", skill.skill), true) + Cell(std::to_string(level.level)) +
                     Cell(fmt::format("{:.1f}", level.meanGameSeconds)) + "</tr>\n";
        }
        plot.series.push_back(std::move(series));
    }
    page.Add("<h2>Game seconds per level</h2>\n" + RenderSvgPlot(plot) + table + "</table>\n");
}

void AddProps(Page& page, const SweepSummary& summary) {
    // Gates in play order along the x axis: level 2's first gate follows level 1's last.
    PlotDef plot{"Props counted against needed, per gate", "gate (level.gate)", "props", {}};
    std::string table = "<table>\n" + HeaderRow({"skill", "level", "gate", "attempts", "mean counted", "mean needed"});
    for (size_t i = 0; i < summary.skills.size(); ++i) {
        const SkillFigures& skill = summary.skills[i];
        PlotSeries counted{SkillName(skill.skill) + " counted", SeriesColour(i)};
        PlotSeries needed{SkillName(skill.skill) + " needed", SeriesColour(i), {}, {}, true};
        for (const LevelFigures& level : skill.levels) {
            for (size_t g = 0; g < level.gates.size(); ++g) {
                const GateFigures& gate = level.gates[g];
                // The divisor is at least 3 and at least the gate count, so a level's last gate
                // stays short of the next whole number. Level 2 with three gates puts them at
                // 2.00, 2.33 and 2.67, with five at 2.0 to 2.8 in steps of 0.2, and with two at
                // 2.00 and 2.33.
                const double x = level.level + static_cast<double>(g) / std::max<size_t>(3, level.gates.size());
                counted.points.push_back({x, gate.meanCounted});
                needed.points.push_back({x, gate.meanNeeded});
                table += "<tr>" + Cell(fmt::format("{:g}", skill.skill), true) + Cell(std::to_string(level.level)) +
                         Cell(std::to_string(g + 1)) + Cell(std::to_string(gate.attempts)) +
                         Cell(fmt::format("{:.1f}", gate.meanCounted)) + Cell(fmt::format("{:.1f}", gate.meanNeeded)) +
                         "</tr>\n";
            }
        }
        plot.series.push_back(std::move(counted));
        plot.series.push_back(std::move(needed));
    }
    page.Add(
        "<h2>Props counted and needed</h2>\n<p class=\"note\">Mean props counted into each gate (solid) "
        "against what the gate needed (dashed).</p>\n" +
        RenderSvgPlot(plot) + table + "</table>\n");
}

void AddRevives(Page& page, const SweepSummary& summary) {
    PlotDef plot{"Revives per level", "level", "revives", {}};
    std::string table = "<table>\n" + HeaderRow({"skill", "level", "revives", "attempts"});
    for (size_t i = 0; i < summary.skills.size(); ++i) {
        const SkillFigures& skill = summary.skills[i];
        PlotSeries series{SkillName(skill.skill), SeriesColour(i)};
        for (const LevelFigures& level : skill.levels) {
            series.points.push_back({static_cast<double>(level.level), static_cast<double>(level.revives)});
            table += "<tr>" + Cell(fmt::format("{:g}", skill.skill), true) + Cell(std::to_string(level.level)) +
                     Cell(std::to_string(level.revives)) + Cell(std::to_string(level.attempts)) + "</tr>\n";
        }
        plot.series.push_back(std::move(series));
    }
    page.Add("<h2>Revives per level</h2>\n" + RenderSvgPlot(plot) + table + "</table>\n");
}

// Day rows of a simulation output: an array of days, or an object holding "days".
std::vector<nlohmann::json> SimulationDays(const nlohmann::json& output) {
    const nlohmann::json* days = &output;
    if (output.is_object() && output.contains("days")) days = &output["days"];
    std::vector<nlohmann::json> rows;
    // Something that is not an array yields no rows, and entries that are not objects are skipped.
    // AddSimulation treats an empty result as an error.
    if (!days->is_array()) return rows;
    for (const auto& day : *days) {
        if (day.is_object()) rows.push_back(day);
    }
    return rows;
}

void AddSimulation(Page& page, const std::filesystem::path& file) {
    const std::vector<nlohmann::json> days = SimulationDays(ReadJson(file));
    if (days.empty()) throw std::runtime_error(file.string() + ": no simulated days found");
    // Every numeric column about cash or coins; limits are drawn dashed.
    std::vector<std::string> columns;
    // The first day decides which columns exist: a key that appears only on a later day is left
    // out, and one that a later day lacks is read as 0.
    for (const auto& [key, value] : days.front().items()) {
        // Matched as a case-sensitive part of the key, so "cash_paid" and "total_coins" would both
        // qualify. A key holding both words is drawn in both charts.
        const bool money = key.find("cash") != std::string::npos || key.find("coin") != std::string::npos;
        if (money && value.is_number()) columns.push_back(key);
    }
    std::string html = "<h2>Simulated days: " + EscapeHtml(file.filename().string()) + "</h2>\n";
    for (const char* kind : {"cash", "coin"}) {
        PlotDef plot{std::string(kind == std::string("cash") ? "Cash" : "Coins") + " per simulated day",
                     "day",
                     kind == std::string("cash") ? "dollars" : "coins",
                     {}};
        // Counts only the columns drawn in this chart, so each chart starts again from the first
        // colour.
        size_t colour = 0;
        for (const std::string& column : columns) {
            if (column.find(kind) == std::string::npos) continue;
            PlotSeries series{column, SeriesColour(colour++), {}, {}, column.find("limit") != std::string::npos};
            for (size_t d = 0; d < days.size(); ++d) {
                // A row without its own "day" is numbered by position, the first row being day 1.
                // The table below uses the same rule, so the two agree.
                const double day = days[d].value("day", static_cast<double>(d + 1));
                series.points.push_back({day, days[d].value(column, 0.0)});
            }
            plot.series.push_back(std::move(series));
        }
        if (!plot.series.empty()) html += RenderSvgPlot(plot);
    }
    std::vector<std::string> header = {"day"};
    header.insert(header.end(), columns.begin(), columns.end());
    html += "<table>\n" + HeaderRow(header);
    for (size_t d = 0; d < days.size(); ++d) {
        html += "<tr>" + Cell(fmt::format("{:g}", days[d].value("day", static_cast<double>(d + 1))), true);
        for (const std::string& column : columns) html += Cell(fmt::format("{:g}", days[d].value(column, 0.0)));
        html += "</tr>\n";
    }
    page.Add(html + "</table>\n");
}

}  // namespace

// Inputs and --html may come in any order, and the last --html wins. Order among the sweep folders
// matters, though: the first one supplies the parameters and the band, and wins over later folders
// on repeated runs.
ReportOptions ParseReportOptions(const std::vector<std::string>& args) {
    ReportOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--html") {
            if (i + 1 >= args.size()) throw OptionError("missing value for --html");
            options.html = args[++i];
            if (options.html.empty()) throw OptionError("bad value for --html: empty");
        } else if (arg.rfind("--", 0) == 0) {
            throw OptionError("unknown option \"" + arg + "\" (expected report DIR... --html OUT.html)");
        } else if (std::filesystem::is_directory(arg)) {
            options.sweeps.emplace_back(arg);
        } else if (std::filesystem::is_regular_file(arg)) {
            options.simulations.emplace_back(arg);
        } else {
            throw OptionError("\"" + arg + "\" is neither a sweep folder nor a simulation file");
        }
    }
    if (options.html.empty()) throw OptionError("--html OUT.html is required");
    if (options.sweeps.empty() && options.simulations.empty()) {
        throw OptionError("expected a sweep folder or a simulation file to report on");
    }
    return options;
}

int RunReportCommand(const ReportOptions& options, std::ostream& out) {
    Page page;
    std::vector<nlohmann::json> runs;
    // Identifies a run by skill and seed, so sweeps that overlap do not count it twice. If the
    // first folder holds skill 1 with seeds 1-50 and the second skill 1 with seeds 40-60, only
    // 51-60 are taken from the second. A line lacking either value is read as skill 1 or seed 0.
    std::set<std::pair<double, uint32_t>> seen;
    for (const auto& folder : options.sweeps) {
        for (auto& run : ReadRuns(folder)) {
            run["sweep_folder"] = folder.string();  // where the run's folder is
            if (seen.insert({run.value("skill", 1.0), run.value("seed", 0u)}).second) runs.push_back(std::move(run));
        }
    }
    if (!options.sweeps.empty()) {
        SweepSummary summary = SweepSummary::FromRuns(runs);
        // Marking has to come before the sections are built, since the pass rate table and the
        // choice of clips work from the marked summary.
        if (const auto band = SweepBand(options.sweeps.front())) summary.MarkBand(*band);
        AddParameters(page, options.sweeps, runs, summary);
        AddPassRates(page, summary);
        // On Linux this link points to the running program, so the clips are rendered by the same
        // executable that writes the report.
        const std::string game = std::filesystem::read_symlink("/proc/self/exe").string();
        page.Add(RenderFailedAttempts(ChooseFailedAttempts(summary, runs), options.html, game, out));
        AddGameSeconds(page, summary);
        AddProps(page, summary);
        AddRevives(page, summary);
    }
    for (const auto& file : options.simulations) AddSimulation(page, file);

    // Opened only once the sections are built, so an error in the steps above leaves an existing
    // page as it was.
    std::ofstream html(options.html, std::ios::trunc);
    html << page.Html("Lane Sweep 3D: designer's report");
    // One test covers the opening, the writing and the flush, because a stream that has failed
    // stays failed.
    if (!html.flush()) throw std::runtime_error("cannot write " + options.html.string());
    out << "report: wrote " << options.html.string() << "\n";
    return 0;
}

}  // namespace app
