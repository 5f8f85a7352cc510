#pragma once
// `lanesweep sweep`: plays many seeds (and player skills) headless in parallel child
// processes, one data folder each, and collects their reports into one JSON line per run
// (DIR/runs.jsonl) with a summary per level. A sweep can be cut into shards for a batch
// system and the shards merged again.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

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
    std::vector<std::string> gameOptions;  // passed to every run as given
    std::string executable;                // the game to run; default: this program
};

// Throws OptionError for anything it does not understand.
SweepOptions ParseSweepOptions(const std::vector<std::string>& args);
const char* SweepHelpText();

// Runs the sweep (or the merge); returns the exit code: 0 when every run ended well,
// 1 when some failed (they are recorded), 130 when interrupted.
int RunSweepCommand(const SweepOptions& options, std::ostream& out, std::ostream& err);

// The seeds this shard plays: every shards-th seed starting at the shard's own.
std::vector<uint32_t> ShardSeeds(const std::vector<uint32_t>& seeds, int shard, int shards);

}  // namespace app
