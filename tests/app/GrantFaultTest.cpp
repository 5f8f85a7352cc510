// Money users' sessions stopped dead at the boundaries between the game and the cash-out
// SDK (the grant saved, the request received, the credit applied, the answer sent, the
// settling saved), one row per boundary of the first grant of each paying feature, then
// started again: every row's credits equal the grants the game counted, and nothing is
// left unsettled.
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <vector>

#include "MoneySession.h"
#include "support/EngineFixture.h"

namespace {

using apptest::Ledger;
using apptest::MoneySession;
using nlohmann::json;
using testsupport::RunLanesweep;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Row {
    std::string feature;
    std::string boundary;
    int at = 0;  // the boundary's number in the session
};

// The boundaries of the first grant of each feature, from a whole session's log: its
// launch saved, received, credited, answered, its settling saved.
std::vector<Row> RowsOf(const std::vector<std::string>& boundaries, const json& grants) {
    std::vector<int> launches;
    for (size_t i = 0; i < boundaries.size(); ++i) {
        if (boundaries[i] == "launch received") launches.push_back(static_cast<int>(i));
    }
    std::vector<Row> rows;
    std::vector<std::string> seen;
    const auto& list = grants["grants"];
    for (size_t k = 0; k < list.size() && k < launches.size(); ++k) {
        const std::string feature = list[k]["feature"];
        if (std::find(seen.begin(), seen.end(), feature) != seen.end()) continue;
        seen.push_back(feature);
        for (int offset = -1; offset <= 3; ++offset) {
            const int at = launches[k] + offset;
            if (at < 0 || at >= static_cast<int>(boundaries.size())) continue;
            rows.push_back({feature, boundaries[static_cast<size_t>(at)], at + 1});
        }
    }
    return rows;
}

std::string RunRow(const MoneySession& session, int levels, const Row& row) {
    testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    session.Prepare(data);
    const auto cut = RunLanesweep("--autoplay --levels " + std::to_string(levels) + " " + MoneySession::Options(data),
                                  "LANESWEEP_EXIT_AT_BOUNDARY=" + std::to_string(row.at));
    if (cut.exitCode != 137) return "the session was not stopped (exit " + std::to_string(cut.exitCode) + ")";
    const auto next = RunLanesweep("--seconds 8 " + MoneySession::Options(data));
    if (next.exitCode != 0) return "the next start failed: " + next.err;
    const Ledger ledger = Ledger::Of(data);
    std::string problems = ledger.Mismatches();
    if (ledger.open != 0) problems += std::to_string(ledger.open) + " grants left open";
    return problems;
}

TEST(GrantFaultTest, AKillAtEachBoundaryOfEachFeatureLosesAndDoublesNothing) {
    struct Session {
        const char* name;
        MoneySession money;
        int levels;
        std::vector<std::string> features;  // paid in the session: each gets its rows
    };
    MoneySession older;
    older.gameVersion = 1;
    MoneySession newer;
    newer.piggyBank = true;  // twelve levels finish a task, which the bot claims
    const Session sessions[] = {
        {"older install", older, 6, {"level_pass", "grid_box"}},
        {"new install", newer, 12, {"treasure_item", "lucky_draw", "first_login", "task_star"}},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        testsupport::TempFolder folder;
        const auto data = folder.path() / "data";
        session.money.Prepare(data);
        const auto log = folder.path() / "boundaries.txt";
        const auto whole =
            RunLanesweep("--autoplay --levels " + std::to_string(session.levels) + " " + MoneySession::Options(data),
                         "LANESWEEP_BOUNDARY_LOG=" + log.string());
        ASSERT_EQ(whole.exitCode, 0) << whole.err;
        const json grants = json::parse(RunLanesweep("grants --data-dir " + data.string()).out);
        const std::vector<Row> rows = RowsOf(Lines(testsupport::ReadText(log)), grants);
        EXPECT_EQ(rows.size(), 5 * session.features.size());
        for (const std::string& feature : session.features) {
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.feature == feature; }))
                << feature << " paid nothing in the session";
        }

        // A few rows at a time: each is two runs of the game.
        constexpr size_t kAtOnce = 3;
        for (size_t first = 0; first < rows.size(); first += kAtOnce) {
            std::vector<std::future<std::string>> results;
            for (size_t i = first; i < std::min(rows.size(), first + kAtOnce); ++i) {
                results.push_back(std::async(std::launch::async, [&session, row = rows[i]] {
                    return RunRow(session.money, session.levels, row);
                }));
            }
            for (size_t i = first; i < std::min(rows.size(), first + kAtOnce); ++i) {
                EXPECT_EQ(results[i - first].get(), "")
                    << rows[i].feature << ", " << rows[i].boundary << " (#" << rows[i].at << ")";
            }
        }
    }
}

}  // namespace
