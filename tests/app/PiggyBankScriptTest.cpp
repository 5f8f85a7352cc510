// The piggy bank driven from outside, as a tester would: a money user who won five levels
// today opens the game again with the piggy bank switched on, and the shipped script
// claims the first task's star through the cash-out SDK.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

// A money user with the piggy bank switched on, who has won five levels today.
class PiggyBankScriptTest : public ::testing::Test {
protected:
    PiggyBankScriptTest() {
        std::filesystem::create_directories(data);
        WriteText(data / "settings.json",
                  R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                      "LANESWEEP_BONANZA_SECRET": "s", "LANESWEEP_PIGGY_BANK": true})");
        const std::string host = (folder.path() / "host.json").string();
        WriteText(host, R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}})");
        common = " --headless --host-config " + host + " --data-dir " + data.string();
    }
    void WinFiveLevels() {
        const auto played = RunLanesweep("--autoplay --levels 5 --report json" + common);
        ASSERT_EQ(played.exitCode, 0) << played.err;
        ASSERT_EQ(json::parse(played.out)["levels_won"], 5);
    }
    // Credits of reward row `id` in the cash-out account.
    int Credits(int id) {
        const json account = json::parse(RunLanesweep("host account --data-dir " + data.string()).out);
        int credits = 0;
        for (const json& entry : account["history"]) credits += entry["event"] == id && entry["ok"] == true ? 1 : 0;
        return credits;
    }

    testsupport::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::string common;
};

TEST_F(PiggyBankScriptTest, TheShippedScriptOpensThePiggyBankAndClaimsATask) {
    WinFiveLevels();

    // The shipped script, its frames written beside the test's data.
    json steps =
        json::parse(ReadText(std::filesystem::path(LANESWEEP_SOURCE_DIR) / "data/scripts/piggy-bank-claim.json"));
    for (json& step : steps) {
        if (step.contains("png")) step["png"] = (folder.path() / step["png"].get<std::string>()).string();
    }
    const std::filesystem::path script = folder.path() / "piggy.json";
    WriteText(script, steps.dump());
    const auto claimed = RunLanesweep("--report json --script " + script.string() + common);
    ASSERT_EQ(claimed.exitCode, 0) << claimed.err << claimed.out;
    EXPECT_EQ(json::parse(claimed.out)["script_steps"], steps.size());
    EXPECT_TRUE(std::filesystem::file_size(folder.path() / "piggy-after.png") > 0);

    EXPECT_EQ(Credits(21), 1);
    EXPECT_EQ(RunLanesweep("store get task_star_amount --data-dir " + data.string()).out, "1\n");
}

TEST_F(PiggyBankScriptTest, TheBotClaimsTheWelcomeRewardAndAFinishedTask) {
    WinFiveLevels();  // the welcome reward is offered when the game comes back from the lucky draw
    EXPECT_EQ(Credits(102), 1);
    EXPECT_EQ(RunLanesweep("store get first_only_reward2 --data-dir " + data.string()).out, "1\n");
    // The next start's menu opens the piggy bank for the finished task; the bot claims it.
    const auto next = RunLanesweep("--autoplay --levels 1 --report json" + common);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Credits(21), 1);
    EXPECT_EQ(RunLanesweep("store get s_DailyRewardList --data-dir " + data.string()).out, "1;\n");
}

}  // namespace
