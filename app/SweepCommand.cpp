/*
 * Plays every pair of seed and skill in its own headless child process and collects the reports
 * into one JSON line per run, from which a summary file and a table are made. ParseSweepOptions
 * turns the command line into options; RunSweepCommand then either hands them to Sweep, which
 * starts, polls and records the children on one thread, or to Merge, which joins the files earlier
 * sweeps left behind. Both paths end in the same summary code and return an exit status. The
 * signal handler shares a single atomic with the sweep loop.
 */
#include "app/SweepCommand.h"

#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "app/ChildProcess.h"
#include "app/ExitStatus.h"
#include "app/LaunchOptions.h"
#include "app/SweepSummary.h"
#include "platform/engine/NewFile.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The pause between rounds of polling when no child has ended, so a finished run is noticed within
// a few milliseconds without a busy loop.
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr double kStopGraceSeconds = 5;
constexpr size_t kStderrTail = 4000;
constexpr uint32_t kMaxSeeds = 1'000'000;
// A sweep writes these names under its --out folder and Merge looks for the same names in each
// shard folder, so renaming one makes older folders unreadable to a merge.
constexpr const char* kRunsFile = "runs.jsonl";
constexpr const char* kSummaryFile = "summary.json";
constexpr const char* kParametersFile = "sweep.json";

// Zero means no signal has come. The handler does nothing but store the number; the sweep loop
// tests it once per round and does the real work of stopping.
std::atomic<int> g_interrupted{0};  // the signal that asked the sweep to stop
extern "C" void OnInterrupt(int signal) { g_interrupted.store(signal); }

// Accepts text only if the number uses up all of it and lies in min..max, both included.
// from_chars skips no blanks and takes no plus sign, so "12x", " 12" and "+12" are all refused, as
// is a value too large for the type.
template <class Number>
Number ParseWhole(const std::string& option, const std::string& text, Number min, Number max) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < min || value > max) {
        throw OptionError("bad value for " + option + ": \"" + text + "\"");
    }
    return value;
}

// Keeps empty pieces so that the callers can refuse them. getline yields nothing after a final
// comma, hence the extra push: "1,2," gives "1", "2" and "". An empty text gives no pieces at all.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    if (!text.empty() && text.back() == ',') parts.emplace_back();
    return parts;
}

// "1-50", "3", "1,4,9-12".
std::vector<uint32_t> ParseSeedList(const std::string& text) {
    // Seeds keep the order in which they were written, and a repeat is dropped: "4,1-5" gives 4,
    // 1, 2, 3, 5. That order matters later, because ShardSeeds picks by position.
    std::vector<uint32_t> seeds;
    std::set<uint32_t> seen;
    for (const std::string& part : SplitCommas(text)) {
        // Splits at the first dash only. "1-2-3" leaves "2-3" as the upper end, which ParseWhole
        // refuses, and "-5" leaves an empty lower end, refused as well.
        const auto dash = part.find('-');
        uint32_t first = 0;
        uint32_t last = 0;
        if (dash == std::string::npos) {
            first = last = ParseWhole<uint32_t>("--seeds", part, 0, UINT32_MAX);
        } else {
            first = ParseWhole<uint32_t>("--seeds", part.substr(0, dash), 0, UINT32_MAX);
            last = ParseWhole<uint32_t>("--seeds", part.substr(dash + 1), 0, UINT32_MAX);
            if (last < first) throw OptionError("bad value for --seeds: \"" + part + "\" (A-B with A <= B)");
        }
        // Tested before the range is expanded, so a huge range costs no memory. last - first is
        // one less than the number of seeds: "1-1000000" gives 999999 and passes, "0-1000000"
        // gives 1000000 and does not. The subtraction cannot wrap, since last is at least first
        // here.
        if (last - first >= kMaxSeeds || seeds.size() + (last - first) >= kMaxSeeds) {
            throw OptionError("bad value for --seeds: more than a million seeds");
        }
        // The counter is 64 bits wide because a 32-bit one would wrap to 0 after UINT32_MAX and
        // the loop would never end for a range that reaches it.
        for (uint64_t seed = first; seed <= last; ++seed) {
            if (seen.insert(static_cast<uint32_t>(seed)).second) seeds.push_back(static_cast<uint32_t>(seed));
        }
    }
    return seeds;
}

// Returns the skills in rising order without repeats, whatever order they were given in:
// "1,0.3,0.3" becomes 0.3, 1.
std::vector<double> ParseSkillList(const std::string& text) {
    std::vector<double> skills;
    for (const std::string& part : SplitCommas(text)) {
        double skill = -1;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), skill);
        // Written as !(skill >= 0) rather than skill < 0 so that NaN, which from_chars can read,
        // is refused too.
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size() || !(skill >= 0) ||
            skill > 1) {
            throw OptionError("bad value for --autoplay-skill: \"" + part + "\" (numbers from 0 to 1)");
        }
        if (std::find(skills.begin(), skills.end(), skill) == skills.end()) skills.push_back(skill);
    }
    std::sort(skills.begin(), skills.end());
    return skills;
}

// Seed 12 at skill 0.6 gives "s12-k0.6". The skill has the same {:g} form that Start passes to the
// child.
std::string RunName(uint32_t seed, double skill) { return fmt::format("s{}-k{:g}", seed, skill); }

// A file that cannot be opened yields an empty string, not an error. Callers rely on this: for a
// run without output LastJsonObject then finds no report, and Merge falls back to empty
// parameters.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The run's report: the last line of its output that is a JSON object.
nlohmann::json LastJsonObject(const std::string& output) {
    std::istringstream lines(output);
    // Stays null when no line qualifies, which Record tests with is_object(). Parsing is told not
    // to throw, so a last line cut short when a child is stopped is passed over and an earlier
    // complete object is kept.
    nlohmann::json found;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object()) found = std::move(parsed);
    }
    return found;
}

std::vector<nlohmann::json> ReadRuns(const std::filesystem::path& file) { return ReadRunsFile(file); }

// Turns a system error into one whose message names the path, so the user sees which file could
// not be written.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    try {
        engine::WriteNewFile(path, text);
    } catch (const std::system_error& error) {
        throw std::runtime_error("cannot write " + path.string() + ": " + error.code().message());
    }
}

// Rounds to the nearest second and treats negative input as zero. 59.6 gives "1:00" and 3725 gives
// "1:02:05"; hours appear only from 3600 seconds up.
std::string Duration(double seconds) {
    const int whole = static_cast<int>(std::max(0.0, seconds) + 0.5);
    return whole >= 3600 ? fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60)
                         : fmt::format("{}:{:02}", whole / 60, whole % 60);
}

struct Job {
    uint32_t seed = 0;
    double skill = 1;
};

// One child in flight. The unique_ptr makes this type movable but not copyable, and erasing it
// from the running list destroys the ChildProcess with it.
struct Running {
    Job job;
    std::filesystem::path folder;
    std::unique_ptr<ChildProcess> child;
    Clock::time_point started;
};

// Meant for a single call of Run: the job list and the counters are filled as it goes and are not
// reset.
class Sweep {
public:
    Sweep(const SweepOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), tty_(isatty(STDERR_FILENO) != 0) {}

    int Run() {
        // Skills vary fastest, so all skills of one seed are started before the next seed. A sweep
        // that is interrupted therefore has its early seeds covered at nearly every skill.
        for (uint32_t seed : ShardSeeds(options_.seeds, options_.shard, options_.shards)) {
            for (double skill : options_.skills) jobs_.push_back({seed, skill});
        }
        std::filesystem::create_directories(options_.out / "runs");
        WriteParameters();
        // Truncates what an earlier sweep left in the same folder. The directory has to exist by
        // now, as opening a stream does not create one.
        runsFile_.open(options_.out / kRunsFile, std::ios::trunc);
        if (!runsFile_) throw std::runtime_error("cannot write " + (options_.out / kRunsFile).string());

        // hardware_concurrency may return 0 when the count is unknown; at least one slot is needed
        // or the loop below would never start a run.
        const int jobs =
            options_.jobs > 0 ? options_.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const auto previousInt = std::signal(SIGINT, OnInterrupt);
        const auto previousTerm = std::signal(SIGTERM, OnInterrupt);
        g_interrupted.store(0);
        start_ = Clock::now();
        size_t next = 0;
        std::vector<Running> running;
        while ((next < jobs_.size() || !running.empty()) && g_interrupted.load() == 0) {
            // Refills the free slots before polling, so a slot emptied in one round is used again
            // at the start of the next.
            while (next < jobs_.size() && static_cast<int>(running.size()) < jobs)
                running.push_back(Start(jobs_[next++]));
            bool finishedOne = false;
            for (auto it = running.begin(); it != running.end();) {
                // The limit is judged before the child is polled, and the result goes on to
                // Record. There a stopped child can be told from one that ended by a signal of its
                // own.
                const bool timedOut =
                    std::chrono::duration<double>(Clock::now() - it->started).count() > options_.timeoutSeconds;
                if (timedOut) it->child->Stop(kStopGraceSeconds);
                if (it->child->Poll().ended) {
                    Record(*it, timedOut);
                    // erase already returns the element after the removed one, which is why the
                    // iterator advances only in the other branch.
                    it = running.erase(it);
                    finishedOne = true;
                } else {
                    ++it;
                }
            }
            if (finishedOne) Progress();
            if (!finishedOne) std::this_thread::sleep_for(kPollInterval);
        }
        const int interrupted = g_interrupted.load();
        // Only an interrupt leaves children here, as the loop otherwise runs until none remain.
        // They are stopped but not recorded, so the results hold finished runs only. The handlers
        // are restored afterwards, so a second Ctrl-C during this wait does not end the sweep with
        // children still running.
        for (Running& run : running) run.child->Stop(kStopGraceSeconds);
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
        runsFile_.close();
        // On a terminal the progress line is redrawn in place and has no newline of its own; this
        // ends it before other text follows.
        if (tty_) err_ << "\n";
        if (interrupted) {
            err_ << fmt::format("sweep: interrupted; {} of {} runs finished and kept in {}\n", done_, jobs_.size(),
                                (options_.out / kRunsFile).string());
        }
        // The summary is built from the file read back, not from memory, so a sweep and a merge go
        // through the same data. The file must be closed first. An interrupted sweep gets a
        // summary too, over the runs it finished.
        const bool outside = WriteSummary(options_.out, ReadRuns(options_.out / kRunsFile), options_.band, out_);
        // The signal takes precedence over the result. Otherwise 1 means that a run did not end as
        // "ok" or that a level lies outside the band.
        if (interrupted) return ExitForSignal(interrupted);
        return failed_ > 0 || outside ? 1 : 0;
    }

    // True when a level lies outside the band.
    static bool WriteSummary(const std::filesystem::path& folder, const std::vector<nlohmann::json>& runs,
                             const std::optional<DifficultyBand>& band, std::ostream& out) {
        // Static so that Merge can use it without a Sweep. The band is applied before the summary
        // is written and printed, so both outputs carry the marks.
        SweepSummary summary = SweepSummary::FromRuns(runs);
        if (band) summary.MarkBand(*band);
        WriteFile(folder / kSummaryFile, summary.ToJson().dump(1) + "\n");
        out << summary.Table();
        return !summary.OutsideBand().empty();
    }

private:
    // Written before the first child starts, so even an interrupted sweep leaves it behind. The
    // seeds are the full list, not this shard's slice, which lets Merge take the file of one shard
    // as the description of the whole sweep.
    void WriteParameters() const {
        nlohmann::json parameters = {{"seeds", options_.seeds},
                                     {"levels", options_.levels},
                                     {"skills", options_.skills},
                                     {"shard", options_.shard},
                                     {"shards", options_.shards},
                                     {"game_options", options_.gameOptions},
                                     {"timeout_seconds", options_.timeoutSeconds},
                                     {"record", options_.record}};
        parameters["band"] = options_.band ? options_.band->ToJson() : nlohmann::json(nullptr);
        WriteFile(options_.out / kParametersFile, parameters.dump(1) + "\n");
    }

    Running Start(const Job& job) {
        Running run;
        run.job = job;
        run.folder = options_.out / "runs" / RunName(job.seed, job.skill);
        // Clears what a former sweep left under the same seed and skill, so old output cannot be
        // taken for this run's. Creating the data folder also creates the run folder, which must
        // exist for the two output files.
        std::filesystem::remove_all(run.folder);
        std::filesystem::create_directories(run.folder / "data");
        std::vector<std::string> argv = {options_.executable,
                                         "--headless",
                                         "--autoplay",
                                         "--levels",
                                         std::to_string(options_.levels),
                                         "--seed",
                                         std::to_string(job.seed),
                                         "--autoplay-skill",
                                         fmt::format("{:g}", job.skill),
                                         "--data-dir",
                                         (run.folder / "data").string(),
                                         "--report",
                                         "json"};
        if (options_.record) argv.insert(argv.end(), {"--record", (run.folder / kRunRecording).string()});
        argv.insert(argv.end(), options_.gameOptions.begin(), options_.gameOptions.end());
        // Taken before the child is created, so its start-up time counts towards both the timeout
        // and the recorded wall time.
        run.started = Clock::now();
        run.child = std::make_unique<ChildProcess>(argv, run.folder / "stdout.txt", run.folder / "stderr.txt");
        return run;
    }

    // Expects a child that has ended. Appends its line to the results and updates the counters
    // that Progress and the exit status use.
    void Record(const Running& run, bool timedOut) {
        const ChildProcess::Outcome& outcome = run.child->Poll();
        nlohmann::json report = LastJsonObject(ReadFile(run.folder / "stdout.txt"));
        std::string stderrText = ReadFile(run.folder / "stderr.txt");
        if (stderrText.size() > kStderrTail) stderrText = stderrText.substr(stderrText.size() - kStderrTail);
        std::string status = "ok";
        // The order decides the status. A timed-out child may also show a signal or a nonzero exit
        // code, so the timeout is tested first; "no_report" is left for a child that exited with 0
        // but printed no JSON object. A failed run still keeps its report if it printed one.
        if (timedOut) {
            status = "timeout";
        } else if (outcome.signal != 0) {
            status = "crashed";
        } else if (outcome.exitCode != 0) {
            status = "failed";
        } else if (!report.is_object()) {
            status = "no_report";
        }
        if (status != "ok") ++failed_;
        ++done_;
        nlohmann::json line = {
            {"seed", run.job.seed},
            {"skill", run.job.skill},
            {"status", status},
            {"exit_code", outcome.exitCode},
            {"signal", outcome.signal},
            {"wall_seconds", std::chrono::duration<double>(Clock::now() - run.started).count()},
            {"folder", std::filesystem::relative(run.folder, options_.out).string()},
            {"report", report.is_object() ? report : nlohmann::json(nullptr)},
            {"stderr", stderrText},
        };
        // Flushed after every line, so the finished runs are on disk even if the sweep itself dies
        // before its end.
        runsFile_ << line.dump() << "\n" << std::flush;
        gameSeconds_ += report.is_object() ? report.value("game_seconds", 0.0) : 0.0;
    }

    void Progress() {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        // Elapsed wall time per finished run times the runs left, so parallel slots are already
        // accounted for. With 10 of 40 runs done after 60 seconds: 6 * 30 = 180, shown as "3:00".
        // The bar multiplies before dividing, giving 30 * 10 / 40 = 7 marks; the other order would
        // give 0 until the end.
        const double eta = done_ > 0 ? elapsed / done_ * (jobs_.size() - done_) : 0.0;
        const size_t width = 30;
        const size_t filled = jobs_.empty() ? width : width * done_ / jobs_.size();
        const std::string line = fmt::format("[{}{}] {}/{} runs, {} failed, {} elapsed, ETA {}",
                                             std::string(filled, '#'), std::string(width - filled, '.'), done_,
                                             jobs_.size(), failed_, Duration(elapsed), Duration(eta));
        err_ << (tty_ ? "\r" + line : line + "\n") << std::flush;
    }

    // References, not copies: the options and both streams must outlive this object.
    // RunSweepCommand keeps its options alive until Run returns.
    const SweepOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    bool tty_ = false;
    std::vector<Job> jobs_;
    std::ofstream runsFile_;
    Clock::time_point start_;
    // Counts every recorded run, including the failed ones, so failed_ is never larger.
    size_t done_ = 0;
    size_t failed_ = 0;
    double gameSeconds_ = 0;
};

// Joins shard folders into one result. With --out it writes the joined files there; without it, it
// only prints the table. The exit status depends on the band alone, so failed runs in the shards
// do not make it 1.
int Merge(const SweepOptions& options, std::ostream& out) {
    nlohmann::json parameters =
        nlohmann::json::parse(ReadFile(options.merge.front() / kParametersFile), nullptr, false);
    // The first folder's parameters stand for all shards. If they are absent or unreadable the
    // merge goes on with an empty object, to which the fields below are added.
    if (!parameters.is_object()) parameters = nlohmann::json::object();
    // The shards' band unless the merge names one.
    std::optional<DifficultyBand> band = options.band;
    if (!band && parameters.contains("band")) band = DifficultyBand::FromJson(parameters["band"]);
    std::vector<nlohmann::json> runs;
    std::set<std::pair<double, uint32_t>> seen;
    const std::filesystem::path target = options.out;
    if (!target.empty()) std::filesystem::create_directories(target);
    for (const auto& folder : options.merge) {
        for (nlohmann::json& run : ReadRuns(folder / kRunsFile)) {
            // A run is identified by skill and seed, so the folder named first wins when two hold
            // the same pair. A line without these fields counts as skill 1, seed 0.
            const auto key = std::make_pair(run.value("skill", 1.0), run.value("seed", 0u));
            if (!seen.insert(key).second) continue;  // the same run from two shards counts once
            // A run's folder is named from the merged folder, so the report finds its files.
            if (!target.empty() && run.contains("folder") && run["folder"].is_string()) {
                // Only the path changes; the run's files stay in their shard folder. Merging /w/a
                // into /w/out turns "runs/s1-k1" into "../a/runs/s1-k1". Both sides are made
                // absolute first so that they share a common root.
                run["folder"] =
                    std::filesystem::relative(std::filesystem::absolute(folder) / run["folder"].get<std::string>(),
                                              std::filesystem::absolute(target))
                        .string();
            }
            runs.push_back(std::move(run));
        }
    }
    if (!target.empty()) {
        std::string text;
        for (const auto& run : runs) text += run.dump() + "\n";
        WriteFile(target / kRunsFile, text);
        // The joined folder describes itself as one unsliced sweep, with the source folders listed
        // beside it.
        parameters["shard"] = 1;
        parameters["shards"] = 1;
        parameters["merged_from"] = nlohmann::json::array();
        for (const auto& folder : options.merge) parameters["merged_from"].push_back(folder.string());
        parameters["band"] = band ? band->ToJson() : nlohmann::json(nullptr);
        WriteFile(target / kParametersFile, parameters.dump(1) + "\n");
        return Sweep::WriteSummary(target, runs, band, out) ? 1 : 0;
    }
    SweepSummary summary = SweepSummary::FromRuns(runs);
    if (band) summary.MarkBand(*band);
    out << summary.Table();
    return summary.OutsideBand().empty() ? 0 : 1;
}

}  // namespace

// Deals the seeds out in turn, which keeps slices within one seed of each other in size. With
// seeds 1 to 10, shard 2 of 3 takes positions 1, 4 and 7, giving 2, 5 and 8. shard counts from 1
// and shards must be at least 1, or the step would be 0 and the loop endless; a shard beyond the
// number of seeds gets none.
std::vector<uint32_t> ShardSeeds(const std::vector<uint32_t>& seeds, int shard, int shards) {
    std::vector<uint32_t> mine;
    for (size_t i = static_cast<size_t>(shard - 1); i < seeds.size(); i += static_cast<size_t>(shards)) {
        mine.push_back(seeds[i]);
    }
    return mine;
}

DifficultyBand ParseBand(const std::string& text) {
    const auto bad = [&](const std::string& why) {
        return OptionError("bad value for --band: \"" + text + "\" (" + why + ")");
    };
    const auto number = [&](const std::string& part) {
        double value = -1;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size() || !(value >= 0) ||
            value > 1) {
            throw bad("LOW-HIGH[@SKILL], numbers from 0 to 1");
        }
        return value;
    };
    const auto at = text.find('@');
    const std::string range = text.substr(0, at);
    const auto dash = range.find('-');
    if (dash == std::string::npos) throw bad("LOW-HIGH[@SKILL], numbers from 0 to 1");
    DifficultyBand band{number(range.substr(0, dash)), number(range.substr(dash + 1)), std::nullopt};
    if (band.low > band.high) throw bad("LOW above HIGH");
    if (at != std::string::npos) band.skill = number(text.substr(at + 1));
    return band;
}

SweepOptions ParseSweepOptions(const std::vector<std::string>& args) {
    SweepOptions options;
    bool merging = false;
    // Moves the caller's index on to the value, so the main loop does not see it as an option. It
    // takes whatever comes next, even text that starts with dashes.
    auto value = [&](size_t& i, const std::string& option) -> const std::string& {
        if (i + 1 >= args.size()) throw OptionError("missing value for " + option);
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--seeds") {
            options.seeds = ParseSeedList(value(i, arg));
        } else if (arg == "--levels") {
            options.levels = ParseWhole<int>(arg, value(i, arg), 1, 1'000'000);
        } else if (arg == "--autoplay-skill") {
            options.skills = ParseSkillList(value(i, arg));
        } else if (arg == "--jobs") {
            options.jobs = ParseWhole<int>(arg, value(i, arg), 1, 4096);
        } else if (arg == "--out") {
            options.out = value(i, arg);
            if (options.out.empty()) throw OptionError("bad value for --out: empty");
        } else if (arg == "--timeout") {
            options.timeoutSeconds = ParseWhole<int>(arg, value(i, arg), 1, 7 * 24 * 3600);
        } else if (arg == "--shard") {
            const std::string& text = value(i, arg);
            const auto slash = text.find('/');
            if (slash == std::string::npos) throw OptionError("bad value for --shard: \"" + text + "\" (K/N)");
            // N is read before K because it is the upper limit for K: "3/2" is refused. This
            // upholds what ShardSeeds needs.
            options.shards = ParseWhole<int>(arg, text.substr(slash + 1), 1, 1'000'000);
            options.shard = ParseWhole<int>(arg, text.substr(0, slash), 1, options.shards);
        } else if (arg == "--band") {
            options.band = ParseBand(value(i, arg));
        } else if (arg == "--record") {
            options.record = true;
        } else if (arg == "--merge") {
            // Takes folders up to the next argument that starts with "--". A second --merge adds
            // to the list.
            merging = true;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) options.merge.emplace_back(args[++i]);
            if (options.merge.empty()) throw OptionError("--merge: expected one or more folders");
        } else if (arg.rfind("--", 0) == 0) {
            // Any other option is the game's: passed to every run with its value, if any.
            options.gameOptions.push_back(arg);
            // The next argument counts as the option's value unless it starts with "--", so a
            // value such as "-3" is passed along with it. No check is made that the game knows the
            // option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) options.gameOptions.push_back(args[++i]);
        } else {
            throw OptionError("unexpected argument \"" + arg + "\" (see lanesweep --help)");
        }
    }
    // A merge takes its runs from the folders, so seeds and levels are not needed, and --out is
    // optional.
    if (merging) return options;
    if (options.seeds.empty()) throw OptionError("--seeds A-B is required");
    if (options.levels == 0) throw OptionError("--levels N is required");
    if (options.out.empty()) throw OptionError("--out DIR is required");
    // Checked after the loop because the options may come in either order. Exact comparison works
    // since both numbers are read from decimal text by the same routine, so "0.6" and "0.60" are
    // equal.
    if (options.band && options.band->skill &&
        std::find(options.skills.begin(), options.skills.end(), *options.band->skill) == options.skills.end()) {
        throw OptionError(fmt::format("--band: skill {:g} is not among the sweep's skills", *options.band->skill));
    }
    return options;
}

const char* SweepHelpText() {
    return R"(  --seeds A-B|LIST     seeds to play ("1-50", "1,4,9-12")
  --levels N           levels each run plays (the bot's --levels)
  --autoplay-skill S   player skill from 0 to 1, or a list ("0.3,0.6,1"); default 1
  --jobs J             runs at once (default: one per core)
  --out DIR            runs.jsonl, summary.json, sweep.json and one folder per run
  --shard K/N          play only the K-th of N slices of the seeds (K from 1 to N)
  --timeout S          wall seconds before a run is stopped and recorded as timed out
                       (default 900)
  --band LOW-HIGH[@SKILL]
                       the pass rates every level should keep ("0.7-0.95@0.6": at skill
                       0.6; without @SKILL at every skill): levels outside are marked
                       in the summary and the report, and the sweep exits with 1
  --record             every run records its inputs (run.rec in its folder), so the
                       report can show clips of failed attempts
  --merge DIR...       join the runs of shard folders (with --out DIR: write them there)
  any other option     passed to every run (--host-config F, --now T, ...)
)";
}

int RunSweepCommand(const SweepOptions& given, std::ostream& out, std::ostream& err) {
    // A copy, so that the executable can be filled in without touching the caller's options. By
    // default each child is this same program, found through the /proc link of the running
    // process.
    SweepOptions options = given;
    if (options.executable.empty()) {
        options.executable = std::filesystem::read_symlink("/proc/self/exe").string();
    }
    if (!options.merge.empty()) return Merge(options, out);
    return Sweep(options, out, err).Run();
}

}  // namespace app
