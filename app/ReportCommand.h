#pragma once
// `lanesweep report`: one self-contained HTML page (inline SVG, no scripts, no network)
// from a sweep's folder and/or a simulation's JSON output: pass rates per level with
// their intervals, game seconds, props counted against needed, revives, and the
// simulated days' payouts against their limits. Every plot has a table under it.
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace app {

struct ReportOptions {
    std::vector<std::filesystem::path> sweeps;       // folders holding runs.jsonl
    std::vector<std::filesystem::path> simulations;  // JSON files written by `simulate --out`
    std::filesystem::path html;
};

ReportOptions ParseReportOptions(const std::vector<std::string>& args);
int RunReportCommand(const ReportOptions& options, std::ostream& out);

}  // namespace app
