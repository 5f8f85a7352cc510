// The money panel of a start whose cash-out SDK becomes ready only after the first
// balance read: it shows the account's balance within seconds, not "$0.00" until the
// next reward.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

TEST(BalanceAtStartTest, TheAccountsBalanceShowsThreeSecondsAfterTheStart) {
    testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    testsupport::WriteText(data / "settings.json",
                           R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                               "LANESWEEP_BONANZA_SECRET": "s"})");
    const auto host = folder.path() / "host.json";
    testsupport::WriteText(host,
                           R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.2, "cash": 12345}})");
    const auto script = folder.path() / "script.json";
    testsupport::WriteText(script,
                           R"([{"at": 3, "expect": {"Money Panel/Money Button/Money Text": {"text": "$12.35k"}}}])");
    const auto run = testsupport::RunLanesweep("--headless --seconds 3.5 --report json --script " + script.string() +
                                               " --host-config " + host.string() + " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["script_steps"], 1) << run.out;
}

}  // namespace
