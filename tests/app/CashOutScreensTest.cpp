// The cash-out SDK's screens and debug panels in the real executable, driven by a
// script as a tester would: opened from the money panel, drawn, closed by their control.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

// Each test gets a fresh temporary folder holding a host configuration, the script and the game's
// data folder. Runs within one test share that data folder, so the account one run leaves behind
// is what the next run, or Account, finds there.
class CashOutScreensTest : public ::testing::Test {
protected:
    // The settings supply all four SDK keys because the money features stay off without them, and
    // then no money panel or cash-out screen could be driven.
    CashOutScreensTest() {
        std::filesystem::create_directories(folder.path() / "data");
        WriteText(folder.path() / "data" / "settings.json",
                  R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                      "LANESWEEP_BONANZA_SECRET": "s"})");
        // Cash of 2.5 is the opening balance the scripts expect to read as "$2.50".
        WriteText(folder.path() / "host.json",
                  R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0, "cash": 2.5}})");
    }
    // Each call overwrites script.json, so only the latest script is kept. The extra options go
    // last on the command line.
    testsupport::GameOutput Run(const json& steps, const std::string& extra = "") {
        const std::filesystem::path script = folder.path() / "script.json";
        WriteText(script, steps.dump());
        return RunLanesweep("--headless --report json --script " + script.string() + " --host-config " +
                            (folder.path() / "host.json").string() + " --data-dir " +
                            (folder.path() / "data").string() + " " + extra);
    }
    // Reads the account through a separate command, after the game has exited. The exit code is
    // not looked at: output that is not JSON makes parse throw, which fails the test.
    json Account() {
        return json::parse(RunLanesweep("host account --data-dir " + (folder.path() / "data").string()).out);
    }
    std::string At(const char* name) const { return (folder.path() / name).string(); }

    testsupport::TempFolder folder;
};

TEST_F(CashOutScreensTest, TheMoneyCounterOpensTheAccountScreenAndItsCloseControlShutsIt) {
    json steps = json::parse(R"([
        {"at": 1.5, "expect": {"Money Text": {"text": "$2.50"}, "Coin Text": {"text": "0"}}},
        {"after": 0, "tap": "Help Close Button"},
        {"after": 0, "tap": "Money Button"},
        {"after": 0, "wait_for": "cashout/close", "timeout": 2},
        {"after": 0, "tap": "cashout/close"},
        {"after": 0, "wait_gone": "cashout/close", "timeout": 2}
    ])");
    // Both insertions go in front of the tap on the close control, at index 4. The second pushes
    // the first back, so the order becomes wait_for, ui, png, tap: the screen is captured once it
    // is up and before it shuts. begin() is taken anew each time because an insertion invalidates
    // iterators.
    steps.insert(steps.begin() + 4, json::object({{"after", 0}, {"png", At("screen.png")}}));
    steps.insert(steps.begin() + 4, json::object({{"after", 0}, {"ui", At("probe.json")}}));
    const auto run = Run(steps);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A PNG file starts with one non-letter byte and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(ReadText(At("screen.png")).substr(1, 3), "PNG");
    EXPECT_NE(ReadText(At("probe.json")).find("cashout"), std::string::npos);
}

TEST_F(CashOutScreensTest, ABalanceTheHostChangedShowsOnTheMoneyPanelOnceTheAppRegainsTheFocus) {
    // The third step matters as much as the last: a second after the host's change the panel must
    // still show $2.50 and 0 coins, which proves that regaining the focus, not the passing of
    // time, brings in $7.25 and 40.
    const auto run = Run(json::parse(R"([
        {"at": 1.5, "expect": {"Money Text": {"text": "$2.50"}}},
        {"after": 0, "host": {"bonanza": {"cash": 7.25, "coin": 40}}},
        {"after": 1, "expect": {"Money Text": {"text": "$2.50"}, "Coin Text": {"text": "0"}}},
        {"after": 0, "app": "focus_lost"},
        {"after": 0.5, "app": "focus_gained"},
        {"after": 1, "expect": {"Money Text": {"text": "$7.25"}, "Coin Text": {"text": "40"}}}
    ])"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(CashOutScreensTest, TheDebugPanelsLaunchRowsAndShowTheCachedBalances) {
    const auto launched = Run(json::parse(R"([
        {"at": 1.5, "tap": "奖励 7"},
        {"after": 0.5, "tap": "奖励 137"},
        {"after": 0.5, "tap": "Debug Close Button"},
        {"after": 0, "wait_gone": "奖励 7", "timeout": 1}
    ])"),
                              "--debug-panel bonanza");
    ASSERT_EQ(launched.exitCode, 0) << launched.err;
    const json history = Account()["history"];
    // This has to stop the test when it fails, since size() is unsigned and size() - 2 would wrap
    // around with fewer than two entries.
    ASSERT_GE(history.size(), 2u);
    // Only the last two entries are compared, so earlier ones do no harm. The order follows the
    // taps: 7 first, then 137.
    EXPECT_EQ(history[history.size() - 2]["event"], 7);
    EXPECT_EQ(history.back()["event"], 137);

    // This run reuses the data folder, so the expected cash is 2.6, from the stored account, and
    // not the 2.5 that host.json still gives.
    const auto shown = Run(json::parse(R"([
        {"at": 1.5, "expect": {"Debug Balance": {"text": "cash $2.6 coin 100 country US rate 1 local 1 ok 1"}}}
    ])"),
                           "--debug-panel main");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;

    // Goes past Run, so neither a script nor a data folder is given: the unknown panel name alone
    // must end the run, with a message that names the option.
    const auto refused = RunLanesweep("--headless --debug-panel shop");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--debug-panel"), std::string::npos);
}

}  // namespace
