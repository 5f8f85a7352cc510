/*
 * Simulates a number of game days for one or more seeds by running this same program headless with
 * its bot, one child process a day, and tabulates levels, grants, cash and coins.
 * RunSimulateCommand parses the options, prepares the folders and polls one SeedRun per seed in
 * turn, so seeds run side by side while the days of one seed follow each other. The days of a seed
 * share a data folder, so each starts from what the last one left. When a child ends, its report,
 * account and store are read into a Day, and the Days feed the table, the means and the optional
 * output file.
 */
#include "app/SimulateCommand.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "app/ChildProcess.h"
#include "app/ExitStatus.h"
#include "app/LaunchOptions.h"
#include "app/LuckyDrawDay.h"
#include "app/RunInputs.h"
#include "app/StopSignals.h"
#include "app/StoreFile.h"
#include "app/Watchdog.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/NewFile.h"
#include "platform/engine/TextResources.h"
#include "platform/hostapp/CashOutAccount.h"
#include "platform/hostapp/HostApp.h"

namespace app {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The first simulated day starts here (local time); each next day one calendar day later.
constexpr const char* kFirstDay = "2027-01-04T09:00:00";
// Game seconds a day may take per level: a bot that is stuck ends its day anyway.
constexpr int kSecondsPerLevel = 180;
// The wait between rounds of polling in which no day ended; without it the loop would keep a core
// busy.
constexpr auto kPollInterval = std::chrono::milliseconds(5);
// Used when --host-config is absent. RunSimulateCommand writes it to a file first, because the
// children are given a path.
constexpr const char* kDefaultHostConfig =
    R"({"buy": {"user_type": 3, "channel": "paid"}, "bonanza": {"ready_after_seconds": 0}})";

// A 0 in days or levelsPerDay means the option was not given; PositiveInt cannot return 0, so
// Parse can tell the two apart.
struct Options {
    int days = 0;
    int levelsPerDay = 0;
    uint32_t seed = 1;
    std::string hostConfig;
    std::string storeInit;  // for the first day, when the folder is new
    fs::path dataDir;
    fs::path out;
    int jobs = 1;
};

// stoi stops at the first character that is no digit, so the count it used must equal the whole
// length: "12x" uses 2 of 3 and is refused. Too large a number throws and leaves used at 0. An
// empty text also has length 0, but then value is still 0 and the second test refuses it.
int PositiveInt(const std::string& option, const std::string& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 1)
        throw OptionError("bad value for " + option + ": \"" + text + "\" (1 or more)");
    return value;
}

Options Parse(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the option's value, so the loop's own ++i then goes to the next option.
        // Call it once for each option that takes a value.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionError("simulate: missing value for " + arg);
            return args[++i];
        };
        if (arg == "--days") {
            options.days = PositiveInt(arg, value());
        } else if (arg == "--levels-per-day") {
            options.levelsPerDay = PositiveInt(arg, value());
        } else if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(PositiveInt(arg, value()));
        } else if (arg == "--host-config") {
            options.hostConfig = value();
        } else if (arg == "--store-init") {
            options.storeInit = value();
            ReadStoreInit(options.storeInit);  // a bad file stops here, before any day
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--out") {
            options.out = value();
            // Tested here so that a wrong name fails before hours of days are played. The
            // comparison minds case: ".CSV" is refused.
            const std::string ext = options.out.extension().string();
            if (ext != ".csv" && ext != ".json") throw OptionError("simulate: --out must end in .csv or .json");
        } else if (arg == "--jobs") {
            options.jobs = PositiveInt(arg, value());
        } else {
            throw OptionError("simulate: unknown option \"" + arg + "\"");
        }
    }
    if (options.days == 0 || options.levelsPerDay == 0) {
        throw OptionError("simulate: --days N and --levels-per-day M are needed");
    }
    return options;
}

// A limit of 0 means that no limit is checked for the row; see the tests in EndDay.
struct RewardRowLimits {
    int rewardType = 0;
    double value = 0;
    int dayLimit = 0;
    int lifeLimit = 0;
};

std::map<int, RewardRowLimits> ReadRewardTable() {
    std::map<int, RewardRowLimits> rows;
    const std::optional<std::string> text = engine::TextResources::Load("JsonFile/HaulerReward");
    if (!text) throw std::runtime_error("simulate: the reward table JsonFile/HaulerReward cannot be read");
    // With exceptions off, broken JSON gives a discarded value, which is not an array and so ends
    // in the error below.
    const json table = json::parse(*text, nullptr, false);
    if (!table.is_array()) throw std::runtime_error("simulate: the reward table is not a JSON array");
    for (const json& row : table) {
        // Rows without an id are left out, and of rows with the same id the last one stays. The
        // defaults below stand in for absent fields; a field of the wrong type makes value()
        // throw.
        if (!row.is_object() || !row.contains("id")) continue;
        rows[row.value("id", 0)] = {row.value("reward_type", 0), row.value("value", 0.0), row.value("day_limit", 0),
                                    row.value("life_limit", 0)};
    }
    return rows;
}

// Which occasion paid reward row `id`.
std::string OccasionOf(int id) {
    // The order of the tests matters. Rows 13 and 14 also lie in 1 to 20, and rows 37 and 102 also
    // lie in 37 to 137, so the single ids must be tested before those ranges. Row 22 fits none of
    // them and becomes "other".
    if (id == 21 || id == 13 || id == 14) return "piggy_bank";  // task stars, the jar's two stages
    if (id >= 1 && id <= 20) return "treasure_grid";
    if (id >= 23 && id <= 36) return "level_pass";
    if (id == 102 || id == 37) return "first_login";
    if (id >= 37 && id <= 137) return "treasure_item";
    return "other";
}

// Sets the order of the grant columns. Each name OccasionOf can return must be here: EndDay zeroes
// the counts from this list and Columns reads them by it, so a name left out would be counted but
// missing from the files.
const std::vector<std::string> kOccasions = {"level_pass",  "treasure_item", "treasure_grid", "piggy_bank",
                                             "first_login", "lucky_draw",    "other"};

// The figures of one simulated day of one seed.
struct Day {
    uint32_t seed = 0;
    int day = 0;
    int levelsPlayed = 0;
    int levelsWon = 0;
    std::map<std::string, int> grants;
    // Sums the reward table's value over the day's cash grants, while cashLocal sums the amounts
    // the account recorded for them.
    double cashDollars = 0;
    double cashLocal = 0;
    int64_t coins = 0;
    // The balances as they stand in the account when the day is read, not the day's change.
    double balanceCash = 0;
    int64_t balanceCoin = 0;
    // Counts lucky-draw grants as well, since they carry the same row ids.
    std::map<int, int> grantsByRow;
    std::vector<std::string> rowsAtLimit;  // "23:day", "107:life"
    LuckyDrawDay luckyDraw;
};

// One seed's days on its own data folder, one child process a day.
class SeedRun {
public:
    // The options and the table are kept by reference, so both must outlive the run.
    // RunSimulateCommand declares them before its vector of runs.
    SeedRun(const Options& options, uint32_t seed, const fs::path& folder, const std::string& executable,
            const std::map<int, RewardRowLimits>& table)
        : options_(options), seed_(seed), folder_(folder), executable_(executable), table_(table) {
        fs::create_directories(folder_ / "data");
    }

    // A failed run counts as finished, so the polling loop can end without its remaining days.
    bool finished() const { return failed_ || static_cast<int>(days_.size()) >= options_.days; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<Day>& days() const { return days_; }

    // Starts the next day when none runs; true when a day ended in this call.
    bool Step() {
        if (finished()) return false;
        // A call either starts a day or polls one, so the end of a day is seen in a later call
        // than its start.
        if (!child_) {
            StartDay();
            return false;
        }
        const ChildProcess::Outcome outcome = child_->Poll();
        if (!outcome.ended) return false;
        // Cleared before the outcome is judged, so that the next call starts the next day.
        child_.reset();
        if (outcome.exitCode == Watchdog::kExitCode) {
            // A game stuck for good (the bot cannot leave a screen) ends its day early;
            // the next day starts afresh.
            warnings_.push_back(fmt::format("seed {} day {}: stuck, the day ended early ({})", seed_, days_.size() + 1,
                                            (DayFolder() / "stderr.txt").string()));
        } else if (outcome.exitCode != 0) {
            // EndDay is skipped here, so the failed day adds no figures, while the days before it
            // are kept. An exit code of -1 stands for an end by signal, and the message then gives
            // the signal's number.
            failed_ = true;
            error_ = fmt::format("seed {} day {}: the game ended with {} {} (see {})", seed_, days_.size() + 1,
                                 outcome.exitCode == -1 ? "signal" : "exit code",
                                 outcome.exitCode == -1 ? outcome.signal : outcome.exitCode,
                                 (DayFolder() / "stderr.txt").string());
            return true;
        }
        EndDay();
        return true;
    }

    // child_ is null between days, so stopping a run that has nothing under way does nothing.
    void Stop() {
        if (child_) child_->Stop(1);
    }

private:
    // The folder of the day under way. Its number comes from days_.size(), so it moves on as soon
    // as EndDay stores the day; whatever needs the ended day's files must read them before that.
    fs::path DayFolder() const { return folder_ / fmt::format("day-{}", days_.size() + 1); }

    void StartDay() {
        const int day = static_cast<int>(days_.size()) + 1;
        engine::DateTime start;
        engine::DateTime::ParseIso(kFirstDay, start, engine::DateTimeKind::Local);
        // Day 1 adds nothing and day 3 adds two days, which gives 2027-01-06T09:00:00.
        const engine::DateTime now = start.AddDays(day - 1);
        fs::create_directories(DayFolder());
        // The child's seed is seed * 100000 + day, so seed 7 on day 3 plays with 700003: the days
        // differ, yet a repeat gets the same seeds. The sum is made in 64 bits, as it can outgrow
        // 32. The time allowed is 180 seconds a level, so 900 for 5 levels. The first 19
        // characters of the ISO text are the date and time down to the second.
        std::vector<std::string> argv = {
            executable_,     "--headless",
            "--autoplay",    "--mute",
            "--report",      "json",
            "--levels",      std::to_string(options_.levelsPerDay),
            "--seconds",     std::to_string(options_.levelsPerDay * kSecondsPerLevel),
            "--seed",        std::to_string(static_cast<uint64_t>(seed_) * 100000 + static_cast<uint64_t>(day)),
            "--now",         now.ToIsoString().substr(0, 19),
            "--data-dir",    (folder_ / "data").string(),
            "--host-config", options_.hostConfig};
        if (!options_.storeInit.empty()) argv.insert(argv.end(), {"--store-init", options_.storeInit});
        // EndDay reads the report from stdout.txt; the messages in Step point the user to
        // stderr.txt.
        child_ = std::make_unique<ChildProcess>(argv, DayFolder() / "stdout.txt", DayFolder() / "stderr.txt");
    }

    // Gathers the figures of the ended day from the report, the account and the store. It also
    // runs for a day the watchdog cut short, so each source may lack data, and the figures it
    // would have filled then stay 0.
    void EndDay() {
        Day day;
        day.seed = seed_;
        day.day = static_cast<int>(days_.size()) + 1;
        std::ifstream reportFile(DayFolder() / "stdout.txt");
        std::string line, last;
        while (std::getline(reportFile, line)) {
            // Other output may share the stream, so the last line that opens with a brace is taken
            // as the report.
            if (!line.empty() && line.front() == '{') last = line;
        }
        // When no such line was found, the parse gives a discarded value without throwing and the
        // level counts stay 0.
        const json report = json::parse(last, nullptr, false);
        if (report.is_object()) {
            day.levelsWon = report.value("levels_won", 0);
            day.levelsPlayed = day.levelsWon + report.value("levels_lost", 0);
        }
        // Columns and PrintTable read the counts with at(), which throws on a missing name, so
        // each occasion needs an entry even on a day without grants.
        for (const std::string& occasion : kOccasions) day.grants[occasion] = 0;
        // The lucky-draw store counts its grants by row; the account only knows the row
        // ids, which the lucky-draw rows share with the main table.
        day.luckyDraw = LuckyDrawDay::Read(StoreFileIn(folder_ / "data"));
        // A copy, because the loop below counts it down.
        std::map<int, int> luckyDrawLeft = day.luckyDraw.grantsByRow;

        std::string problem;
        const fs::path accountFile =
            folder_ / "data" / hostapp::HostApp::kFolderName / hostapp::CashOutAccount::kFileName;
        // Without an account that opens, the day keeps zero grants, cash, coins and balances.
        if (auto account = hostapp::CashOutAccount::OpenExisting(accountFile, problem)) {
            for (const auto& entry : account->History()) {
                // The history covers the seed's earlier days too, so entries up to the last one
                // read are passed over: if day 1 ended at 12, day 2 begins with 13. This relies on
                // rising numbers, since a lower one met after a higher one would be skipped.
                if (entry.seq <= lastSeq_) continue;
                lastSeq_ = entry.seq;
                // Failed entries and those of other types are not grants. lastSeq_ has moved past
                // them already, so the next day does not look at them again.
                if (!entry.ok ||
                    (entry.type != hostapp::CashOutAccount::kCash && entry.type != hostapp::CashOutAccount::kCoin)) {
                    continue;
                }
                // Uses up the lucky-draw grants of a row first and gives the rest to the row's
                // usual occasion. If row 25 has 2 lucky-draw grants and 3 entries, two count as
                // lucky_draw and one as level_pass. The totals come out right even though single
                // entries cannot be told apart. A row the lucky draw did not pay gets a fresh 0
                // here and goes to the else branch.
                if (int& left = luckyDrawLeft[entry.event]; left > 0) {
                    --left;
                    ++day.grants["lucky_draw"];
                } else {
                    ++day.grants[OccasionOf(entry.event)];
                }
                ++day.grantsByRow[entry.event];
                if (entry.type == hostapp::CashOutAccount::kCoin) {
                    // Each amount is rounded to a whole coin before it is added; cash is summed
                    // unrounded.
                    day.coins += std::llround(entry.amount);
                } else {
                    day.cashLocal += entry.amount;
                    // A cash entry whose row is not in the table adds to cashLocal but not to
                    // cashDollars.
                    if (auto row = table_.find(entry.event); row != table_.end()) day.cashDollars += row->second.value;
                }
            }
            day.balanceCash = account->balances().cash;
            day.balanceCoin = account->balances().coin;
        }

        // Rows whose counters met their limit: a day limit any day, a life limit once.
        engine::KeyValueStore store(StoreFileIn(folder_ / "data"));
        for (const auto& [id, row] : table_) {
            const int today = store.GetInt("today_reward_pool_count_" + std::to_string(id), 0);
            const int life = store.GetInt("life_reward_pool_count_" + std::to_string(id), 0);
            // A day limit is listed only when the row paid out on this day, whatever its counter
            // says.
            if (day.grantsByRow.count(id) && row.dayLimit > 0 && today >= row.dayLimit) {
                day.rowsAtLimit.push_back(fmt::format("{}:day", id));
            }
            // insert(...).second is true just the first time an id goes in, so later days do not
            // list the row again. It must stay the last test, or ids would be remembered before
            // their limit is met.
            if (row.lifeLimit > 0 && life >= row.lifeLimit && lifeLimitReached_.insert(id).second) {
                day.rowsAtLimit.push_back(fmt::format("{}:life", id));
            }
        }
        // Stays last: the longer vector moves DayFolder() on to the next day and may make the run
        // finished.
        days_.push_back(std::move(day));
    }

    const Options& options_;
    uint32_t seed_;
    fs::path folder_;
    std::string executable_;
    const std::map<int, RewardRowLimits>& table_;
    std::unique_ptr<ChildProcess> child_;
    // The ended days in order. Its size is also the run's position: the day under way is size() +
    // 1.
    std::vector<Day> days_;
    // The highest account entry read so far, kept across days so that no entry is counted twice.
    int64_t lastSeq_ = 0;
    std::set<int> lifeLimitReached_;
    bool failed_ = false;
    std::string error_;
    std::vector<std::string> warnings_;
};

// The numeric columns, in their documented order.
std::vector<std::pair<std::string, double>> Columns(const Day& day) {
    // The CSV, the JSON rows and the means all take their columns from here, so a column added
    // here shows up in all three. PrintTable has its own list.
    std::vector<std::pair<std::string, double>> columns = {{"levels_played", day.levelsPlayed},
                                                           {"levels_won", day.levelsWon}};
    for (const std::string& occasion : kOccasions) columns.emplace_back("grants_" + occasion, day.grants.at(occasion));
    columns.insert(columns.end(), {{"ld_slot_plays", day.luckyDraw.slotPlays},
                                   {"ld_wheel_plays", day.luckyDraw.wheelPlays},
                                   {"ld_scratch_plays", day.luckyDraw.scratchPlays},
                                   {"cash_dollars", day.cashDollars},
                                   {"cash_local", day.cashLocal},
                                   {"coins", static_cast<double>(day.coins)},
                                   {"balance_cash", day.balanceCash},
                                   {"balance_coin", static_cast<double>(day.balanceCoin)}});
    return columns;
}

// The separator goes in front of each part once the text is no longer empty: "23:day" and
// "30:life" with a space become "23:day 30:life".
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

json DayJson(const Day& day) {
    json row = {{"seed", day.seed}, {"day", day.day}};
    for (const auto& [name, value] : Columns(day)) row[name] = value;
    row["rows_at_limit"] = day.rowsAtLimit;
    // JSON object keys must be strings, so the row ids are turned into text: two grants of row 23
    // become "23": 2.
    json byRow = json::object();
    for (const auto& [id, count] : day.grantsByRow) byRow[std::to_string(id)] = count;
    row["grants_by_row"] = byRow;
    return row;
}

// Per day: the mean and the standard deviation of every numeric column over the seeds.
json MeanRows(const std::vector<std::vector<Day>>& runs, int days) {
    json rows = json::array();
    for (int d = 0; d < days; ++d) {
        std::map<std::string, std::vector<double>> values;
        std::vector<std::string> order;
        for (const auto& run : runs) {
            // A seed that failed has fewer days, so later days are averaged over the seeds that
            // reached them.
            if (d >= static_cast<int>(run.size())) continue;
            for (const auto& [name, value] : Columns(run[static_cast<size_t>(d)])) {
                if (!values.count(name)) order.push_back(name);
                values[name].push_back(value);
            }
        }
        // Each seed adds one value to every column, so the length of the first column is the
        // number of seeds. A day no seed reached gets 0 here and no figures.
        json row = {{"day", d + 1}, {"seeds", values.empty() ? 0 : values.begin()->second.size()}};
        for (const std::string& name : order) {
            const auto& v = values[name];
            double mean = 0;
            for (double x : v) mean += x;
            mean /= static_cast<double>(v.size());
            double var = 0;
            for (double x : v) var += (x - mean) * (x - mean);
            row[name] = mean;
            // The sample deviation, which divides by one less than the count: values 4 and 8 have
            // mean 6 and squares summing to 8, so the result is the root of 8, about 2.83. A
            // single value would divide 0 by 0, hence the fixed 0.
            row[name + "_sd"] = v.size() > 1 ? std::sqrt(var / static_cast<double>(v.size() - 1)) : 0.0;
        }
        rows.push_back(row);
    }
    return rows;
}

void WriteCsv(const fs::path& file, const std::vector<Day>& days) {
    std::ofstream csv(file);
    if (!csv) throw std::runtime_error("simulate: cannot write " + file.string());
    std::vector<std::string> header = {"seed", "day"};
    // The column names are taken from the first day, as they are the same for each day. With no
    // days the header is just seed, day and rows_at_limit.
    if (!days.empty()) {
        for (const auto& [name, value] : Columns(days.front())) header.push_back(name);
    }
    header.push_back("rows_at_limit");
    csv << Joined(header, ",") << "\n";
    for (const Day& day : days) {
        csv << day.seed << "," << day.day;
        // The format keeps up to six significant digits and drops trailing zeros, so 12.50 is
        // written as 12.5.
        for (const auto& [name, value] : Columns(day)) csv << "," << fmt::format("{:g}", value);
        // The rows are joined by spaces, which keeps them in one CSV field without quotes.
        csv << "," << Joined(day.rowsAtLimit, " ") << "\n";
    }
}

// The header and the rows have separate format strings whose widths must match, so change them
// together. The three lucky-draw games share one plays column, and grants counted as "other" are
// not shown.
void PrintTable(std::ostream& out, const std::vector<Day>& days) {
    out << fmt::format(
        "{:>5} {:>4} {:>6} {:>4} {:>5} {:>5} {:>5} {:>5} {:>5} {:>8} {:>5} {:>9} {:>9} {:>8} {:>10} {:>9}  {}\n",
        "seed", "day", "played", "won", "pass", "item", "grid", "piggy", "first", "ld plays", "ld", "cash $",
        "cash loc", "coins", "balance", "bal coin", "rows at limit");
    for (const Day& day : days) {
        const LuckyDrawDay& ld = day.luckyDraw;
        out << fmt::format(
            "{:>5} {:>4} {:>6} {:>4} {:>5} {:>5} {:>5} {:>5} {:>5} {:>8} {:>5} {:>9.2f} {:>9.2f} {:>8} {:>10.2f} {:>9} "
            " {}\n",
            day.seed, day.day, day.levelsPlayed, day.levelsWon, day.grants.at("level_pass"),
            day.grants.at("treasure_item"), day.grants.at("treasure_grid"), day.grants.at("piggy_bank"),
            day.grants.at("first_login"), ld.slotPlays + ld.wheelPlays + ld.scratchPlays, day.grants.at("lucky_draw"),
            day.cashDollars, day.cashLocal, day.coins, day.balanceCash, day.balanceCoin, Joined(day.rowsAtLimit, " "));
    }
}

// The carriage return redraws the bar on the same line. After 4 of 10 days in 20 seconds, 4 * 30 /
// 10 = 12 marks are filled and 20 / 4 * 6 = 30 seconds remain. done must not exceed total, or the
// count of dots would turn negative.
void DrawProgress(std::ostream& err, int done, int total, double elapsed) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    const double eta = done > 0 ? elapsed / done * (total - done) : 0;
    err << "\rsimulate [" << std::string(static_cast<size_t>(filled), '#')
        << std::string(static_cast<size_t>(kWidth - filled), '.') << "] "
        << fmt::format("{}/{} days, ETA {:.0f} s ", done, total, eta) << std::flush;
}

}  // namespace

// Returns 0 when all seeds finished, 1 when at least one failed, and the signal's exit status when
// stopped. Bad options and setup errors are thrown instead.
int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options = Parse(args);
    if (options.dataDir.empty()) {
        // A folder of our own, made with a name nobody could plant a link at beforehand
        // and readable by us alone (mkdtemp: mode 0700).
        std::string pattern =
            (fs::temp_directory_path() / fmt::format("lanesweep-simulate-{}-XXXXXX", options.seed)).string();
        // mkdtemp writes the final name over the X characters, so pattern must be a writable
        // buffer and holds the folder's real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("simulate: cannot make a folder in " + fs::temp_directory_path().string() + ": " +
                                     std::strerror(errno));
        }
        options.dataDir = pattern;
        err << "simulate: data folder " << options.dataDir.string() << "\n";
    }
    fs::create_directories(options.dataDir);
    if (options.hostConfig.empty()) {
        options.hostConfig = (options.dataDir / "host-config.json").string();
        engine::WriteNewFile(options.hostConfig, std::string(kDefaultHostConfig) + "\n");
    }
    // Read before a child starts, so a missing table ends the command without playing a day.
    const std::map<int, RewardRowLimits> table = ReadRewardTable();
    // On Linux this link leads to the running program, so the children run the same executable
    // wherever it was started from.
    const std::string executable = fs::read_symlink("/proc/self/exe").string();
    if (!std::getenv("LANESWEEP_BONANZA_KEY") && !fs::exists(options.dataDir / "settings.json")) {
        err << "simulate: note: without LANESWEEP_BONANZA_KEY and LANESWEEP_BONANZA_SECRET (environment or "
               "settings.json in each seed's data folder) the cash-out SDK pays nothing\n";
    }
    std::vector<std::unique_ptr<SeedRun>> runs;
    for (int j = 0; j < options.jobs; ++j) {
        // The number of jobs is also the number of seeds: --seed 5 with --jobs 3 plays seeds 5, 6
        // and 7, each in its own folder.
        const uint32_t seed = options.seed + static_cast<uint32_t>(j);
        const fs::path folder = options.dataDir / fmt::format("seed-{}", seed);
        if (fs::exists(options.dataDir / "settings.json")) {
            fs::create_directories(folder / "data");
            // Overwriting lets a repeat on the same data folder pick up changed settings. The
            // folder is made just above because SeedRun, which also makes it, is constructed
            // later.
            fs::copy_file(options.dataDir / "settings.json", folder / "data" / "settings.json",
                          fs::copy_options::overwrite_existing);
        }
        runs.push_back(std::make_unique<SeedRun>(options, seed, folder, executable, table));
    }
    const auto started = std::chrono::steady_clock::now();
    const int total = options.days * options.jobs;
    int done = 0;
    DrawProgress(err, 0, total, 0);
    bool allFinished = false;
    // SIGINT or SIGTERM stops the days under way (each saves first) and the simulator
    // exits as a stopped run does.
    StopSignals::Install();
    while (!allFinished && StopSignals::Received() == 0) {
        // Assumed true on each round and cleared by the first run that still has days to play.
        allFinished = true;
        bool ended = false;
        for (auto& run : runs) {
            if (run->Step()) {
                ended = true;
                // A failed day counts as done too, but the days its seed then leaves out do not,
                // so the bar can stop short of the total.
                ++done;
            }
            // Asked after Step, so a run whose last day has just ended counts as finished in the
            // same round.
            allFinished = allFinished && run->finished();
        }
        if (ended) {
            DrawProgress(err, done, total,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
        // There is no wait after a day has ended, so the next one starts at once.
        if (!allFinished && !ended) std::this_thread::sleep_for(kPollInterval);
    }
    err << "\n";
    // Asked again because the loop can end for either reason. A stopped simulation prints no table
    // and writes no output file.
    if (const int signal = StopSignals::Received(); signal != 0) {
        for (auto& run : runs) run->Stop();
        err << "simulate: stopped by signal " << signal << "; " << done << " of " << total << " days finished\n";
        return ExitForSignal(signal);
    }
    std::vector<Day> all;
    std::vector<std::vector<Day>> bySeed;
    int status = 0;
    // A failed seed sets the status to 1, but its finished days still go into the results. The
    // vector all runs seed by seed, while bySeed keeps the seeds apart because MeanRows looks days
    // up by index.
    for (const auto& run : runs) {
        for (const std::string& warning : run->warnings()) err << "simulate: " << warning << "\n";
        if (run->failed()) {
            err << "simulate: " << run->error() << "\n";
            status = 1;
        }
        all.insert(all.end(), run->days().begin(), run->days().end());
        bySeed.push_back(run->days());
    }
    PrintTable(out, all);
    const json means = MeanRows(bySeed, options.days);
    // With one seed the means would repeat the table and each deviation would be 0, so they are
    // left out.
    if (options.jobs > 1) {
        out << "\nmean over seeds " << options.seed << ".." << options.seed + static_cast<uint32_t>(options.jobs) - 1
            << " (sd):\n";
        for (const json& row : means) {
            // The 0.0 defaults serve days that no seed reached, whose rows hold no figures.
            out << fmt::format(
                "day {:>3}: played {:.1f} ({:.1f}) cash ${:.2f} ({:.2f}) coins {:.0f} ({:.0f}) balance {:.2f} "
                "({:.2f})\n",
                row["day"].get<int>(), row.value("levels_played", 0.0), row.value("levels_played_sd", 0.0),
                row.value("cash_dollars", 0.0), row.value("cash_dollars_sd", 0.0), row.value("coins", 0.0),
                row.value("coins_sd", 0.0), row.value("balance_cash", 0.0), row.value("balance_cash_sd", 0.0));
        }
    }
    if (!options.out.empty()) {
        if (options.out.extension() == ".csv") {
            WriteCsv(options.out, all);
        } else {
            json runsJson = json::array();
            for (const Day& day : all) runsJson.push_back(DayJson(day));
            // "days" holds the means when there are several seeds and the single days otherwise;
            // "runs" holds the single days in both cases. With one seed the two are therefore
            // equal.
            json document = {{"days_simulated", options.days},
                             {"levels_per_day", options.levelsPerDay},
                             {"seed", options.seed},
                             {"jobs", options.jobs},
                             {"first_day", kFirstDay},
                             {"data_dir", options.dataDir.string()},
                             {"days", options.jobs > 1 ? means : runsJson},
                             {"runs", runsJson}};
            // Opened after the table has been printed, so a path that cannot be written still
            // leaves the figures on the output stream.
            std::ofstream file(options.out);
            if (!file) throw std::runtime_error("simulate: cannot write " + options.out.string());
            file << document.dump(2) << "\n";
        }
    }
    return status;
}

}  // namespace app
