// A money user's session with the power cut at each fsync of the store and the cash-out
// account (the writes after each file's last fsync dropped, as SQLite's own crash tests
// do), then started again: the store opens whole, and every reward row's credits equal
// the grants the game counted, with nothing left unsettled.
#include <gtest/gtest.h>

#include <future>
#include <sstream>

#include "MoneySession.h"
#include "support/EngineFixture.h"

namespace {

using apptest::Ledger;
using apptest::MoneySession;
using testsupport::RunLanesweep;

constexpr int kLevels = 3;

std::string PowerCut(const std::filesystem::path& data, const std::string& more) {
    return "POWERCUT_DATA=" + data.string() + " LD_PRELOAD=" + LANESWEEP_POWERCUT_LIB + " " + more;
}

bool HasDamagedFile(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

std::string RunCut(const MoneySession& session, int at) {
    testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    session.Prepare(data);
    const auto cut = RunLanesweep("--autoplay --levels " + std::to_string(kLevels) + " " + MoneySession::Options(data),
                                  PowerCut(data, "POWERCUT_AT=" + std::to_string(at)));
    if (cut.exitCode != 137) return "no power cut (exit " + std::to_string(cut.exitCode) + ")";
    const auto next = RunLanesweep("--seconds 8 " + MoneySession::Options(data));
    if (next.exitCode != 0) return "the next start failed: " + next.err;
    if (HasDamagedFile(data)) return "a file was found damaged";
    const Ledger ledger = Ledger::Of(data);
    std::string problems = ledger.Mismatches();
    if (ledger.open != 0) problems += std::to_string(ledger.open) + " grants left open";
    return problems;
}

TEST(PowerCutTest, ACutAtEachFsyncKeepsTheStoreAndTheAccountInStep) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer runtime must load first; LD_PRELOAD cannot go before it";
#endif
    MoneySession session;
    session.gameVersion = 1;  // level rewards from the first levels on
    testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    session.Prepare(data);
    const auto log = folder.path() / "fsyncs.txt";
    const auto whole =
        RunLanesweep("--autoplay --levels " + std::to_string(kLevels) + " " + MoneySession::Options(data),
                     PowerCut(data, "POWERCUT_LOG=" + log.string()));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    ASSERT_GT(Ledger::Of(data).Credits(), 0) << "the session pays something";
    std::istringstream lines(testsupport::ReadText(log));
    int fsyncs = 0;
    for (std::string line; std::getline(lines, line);) ++fsyncs;
    ASSERT_GT(fsyncs, 0);

    constexpr int kAtOnce = 3;
    for (int first = 1; first <= fsyncs; first += kAtOnce) {
        std::vector<std::future<std::string>> results;
        for (int at = first; at < first + kAtOnce && at <= fsyncs; ++at) {
            results.push_back(std::async(std::launch::async, [&session, at] { return RunCut(session, at); }));
        }
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].get(), "") << "cut at fsync " << first + static_cast<int>(i) << " of " << fsyncs;
        }
    }
}

}  // namespace
