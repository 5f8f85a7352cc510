#pragma once
// The report's clips of failed attempts: for each level below the sweep's band (without
// a band, or with none below it: the five levels with the lowest pass rates), one
// recorded attempt at it in which a gate failed, rendered on demand by `lanesweep video`
// as the 15 game seconds before the gate failed, with its last picture as the poster.
// Clips and posters are files beside the page, so the page stays whole offline.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SweepSummary.h"

namespace app {

struct FailedAttempt {
    double skill = 1;
    int level = 0;
    uint32_t seed = 0;
    int gate = 0;  // 1-based
    int counted = 0;
    int needed = 0;
    double failedAt = 0;  // game seconds of the run
    bool lost = false;    // the attempt ended there (else a revive filled the gate)
    double passRate = 0;
    std::filesystem::path recording;
};

// The attempts to show. `runs` are runs.jsonl lines, each with "sweep_folder" (where its
// "folder" is) added by the reader; only runs whose folder holds a recording count.
std::vector<FailedAttempt> ChooseFailedAttempts(const SweepSummary& summary, const std::vector<nlohmann::json>& runs);

// Renders each attempt's clip next to `html` (in "<page name>-clips/") with `game`,
// unless it is already there; returns the page's section. A clip that cannot be made is
// named in the section instead.
std::string RenderFailedAttempts(const std::vector<FailedAttempt>& attempts, const std::filesystem::path& html,
                                 const std::string& game, std::ostream& out);

}  // namespace app
