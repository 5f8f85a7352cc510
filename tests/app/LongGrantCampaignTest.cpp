// A random campaign on one money user's folder: 200 runs, each stopped dead at a random
// moment (half of them at a random boundary between the game and the cash-out SDK, half
// by SIGKILL after a random wall time), with answers taking 0 to 8 s and a fifth of the
// requests refused, then one clean run. No reward row may end up with more or fewer
// credits than grants counted, and no grant may be left unsettled.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <fmt/format.h>

#include "MoneySession.h"
#include "support/EngineFixture.h"

namespace {

using apptest::Ledger;
using apptest::MoneySession;
using testsupport::RunLanesweep;

constexpr int kKills = 200;

TEST(LongGrantCampaignTest, TwoHundredKillsLoseAndDoubleNothing) {
    testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    std::mt19937 random(2027);
    std::uniform_real_distribution<double> answer(0, 8);
    std::uniform_int_distribution<int> boundary(1, 12);
    std::uniform_int_distribution<int> wallMs(20, 200);
    int stopped = 0;
    for (int run = 0; run < kKills; ++run) {
        MoneySession session;
        session.answerSeconds = answer(random);
        session.failRate = 0.2;
        session.Prepare(data);
        // A new game day every 20 runs, so the day limits open again.
        const std::string options = fmt::format(
            "--autoplay --levels 1000 --seed {} --now 2026-03-{:02}T09:00:00 "
            "--host-config {} --data-dir {} --headless",
            run + 1, 2 + run / 20, MoneySession::HostConfig(data).string(), data.string());
        const std::string prefix = run % 2 == 0 ? fmt::format("LANESWEEP_EXIT_AT_BOUNDARY={}", boundary(random))
                                                : fmt::format("timeout -s KILL {:.3f}", wallMs(random) / 1000.0);
        const auto result = RunLanesweep(options, prefix);
        stopped += result.exitCode == 137 ? 1 : 0;
    }
    MoneySession clean;
    clean.answerSeconds = 0.2;
    clean.Prepare(data);
    const auto last =
        RunLanesweep("--seconds 30 --now 2026-03-13T09:00:00 --host-config " + MoneySession::HostConfig(data).string() +
                     " --data-dir " + data.string() + " --headless");
    ASSERT_EQ(last.exitCode, 0) << last.err;

    const Ledger ledger = Ledger::Of(data);
    EXPECT_EQ(ledger.Mismatches(), "");
    EXPECT_EQ(ledger.open, 0);
    EXPECT_GT(stopped, kKills / 2) << "most runs were stopped dead";
    EXPECT_GT(ledger.Credits(), 20) << "the campaign paid rewards";
    RecordProperty("kills", stopped);
    RecordProperty("credits", ledger.Credits());
    std::printf("campaign: %d of %d runs stopped dead, %d credits, %d refused among the last settled grants\n", stopped,
                kKills, ledger.Credits(), ledger.refused);
}

}  // namespace
