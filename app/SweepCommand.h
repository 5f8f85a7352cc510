#pragma once
// `lanesweep sweep`: plays many seeds (and player skills) headless in parallel child
// processes, one data folder each, and collects their reports into one JSON line per run
// (DIR/runs.jsonl) with a summary per level. A sweep can be cut into shards for a batch
// system and the shards merged again.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/SweepSummary.h"

namespace app {

struct SweepOptions {
    static constexpr double kDefaultTimeoutSeconds = 900;

    std::vector<uint32_t> seeds;
    int levels = 0;
    std::vector<double> skills{1.0};
    int jobs = 0;  // 0: one per core
    std::filesystem::path out;
    int shard = 1;  // 1-based: this is shard `shard` of `shards`
    int shards = 1;
    std::vector<std::filesystem::path> merge;  // with --merge: shard folders to join
    double timeoutSeconds = kDefaultTimeoutSeconds;
    std::optional<DifficultyBand> band;    // --band LOW-HIGH[@SKILL]
    bool record = false;                   // --record: each run writes run.rec in its folder
    std::vector<std::string> gameOptions;  // passed to every run as given
    std::string executable;                // the game to run; default: this program
};

// Throws OptionError for anything it does not understand.
SweepOptions ParseSweepOptions(const std::vector<std::string>& args);
const char* SweepHelpText();

// Runs the sweep (or the merge); returns the exit code: 0 when every run ended well and
// every level is inside the band, 1 when some failed (they are recorded) or a level is
// outside the band, 130 when interrupted.
int RunSweepCommand(const SweepOptions& options, std::ostream& out, std::ostream& err);

// The seeds this shard plays: every shards-th seed starting at the shard's own.
std::vector<uint32_t> ShardSeeds(const std::vector<uint32_t>& seeds, int shard, int shards);

// "0.7-0.95@0.6" or "0.7-0.95"; throws OptionError.
DifficultyBand ParseBand(const std::string& text);

// The name of a run's recording inside its folder.
inline constexpr const char* kRunRecording = "run.rec";

}  // namespace app
