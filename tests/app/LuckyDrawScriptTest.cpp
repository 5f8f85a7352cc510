// The lucky draw in the real executable from a fresh folder, driven by the shipped
// script as a tester would: the main menu's entrance, one slot spin, one wheel spin and
// one scratch card rubbed past three quarters, each win read as paid, and the cash-out
// account's history holding the three wins in that order.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

// Plays the whole draw in one process, then has a second process read the account from the same
// data folder. The wins checked at the end are therefore the ones that were stored, not only the
// ones shown on screen.
TEST(LuckyDrawScriptTest, SlotWheelAndScratchWinsReachTheCashOutAccount) {
    const testsupport::TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game starts and reads it.
    std::ofstream(folder.path() / "host.json")
        << R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}})";
    const std::string source = LANESWEEP_SOURCE_DIR;
    // Both literals end in a space: the text goes straight in front of the command, and the
    // assignments hold for that one command only.
    const std::string secrets =
        "LANESWEEP_PRO_KEY=PK24PRODUCTKEYVALUE00001 LANESWEEP_ACCESS_KEY=AK32ACCESSKEYVALUE00000000000001 "
        "LANESWEEP_BONANZA_KEY=BK25BONANZAKEYVALUE000001 LANESWEEP_BONANZA_SECRET=BS32BONANZASECRETVALUE0000000001 ";
    // The shell moves into the temporary folder first, so host.json and data resolve there, and
    // the frame scratch-mid.png is looked for there afterwards. The script is named from the
    // source folder because a path relative to the old directory would no longer fit.
    const auto run = testsupport::RunShell(
        "cd " + folder.path().string() + " && " + secrets + "$LANESWEEP --headless --report json --script " + source +
        "/data/scripts/lucky-draw-three-games.json --host-config host.json --data-dir data");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["scene"], "Game") << "back home at the end";
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "scratch-mid.png"));

    const auto account =
        testsupport::RunShell("$LANESWEEP host account --data-dir " + (folder.path() / "data").string());
    ASSERT_EQ(account.exitCode, 0) << account.err;
    const json history = json::parse(account.out)["history"];
    std::vector<int> wins;
    for (const json& entry : history) {
        // Only credits that went through count, and they keep the order of the history. That order
        // is what lets the checks below tie each position to one game.
        if (entry["ok"] && (entry["type"] == "cash" || entry["type"] == "coin")) wins.push_back(entry["event"]);
    }
    // Stops the test here on any other number, since the lines below index all three entries.
    ASSERT_EQ(wins.size(), 3u) << account.out;
    // The three ranges do not overlap except for row 101, which each game may pay: 72 passes as a
    // slot win, 73 only as a wheel win. Two games credited in the wrong order would fail unless
    // row 101 hides it.
    EXPECT_TRUE((wins[0] >= 61 && wins[0] <= 72) || wins[0] == 101) << "a slot row: " << wins[0];
    EXPECT_TRUE((wins[1] >= 73 && wins[1] <= 85) || wins[1] == 101) << "a wheel row: " << wins[1];
    EXPECT_TRUE(wins[2] >= 86 && wins[2] <= 101) << "a scratch-card row: " << wins[2];
}

TEST(LuckyDrawScriptTest, APlayThatNeedsAVideoWhenNoneIsReadySaysSoOnTheLuckyDrawScreen) {
    const testsupport::TempFolder folder;
    // A fill rate of 0 leaves the rewarded videos without an ad, which is the state the third spin
    // has to meet.
    testsupport::WriteText(folder.path() / "host.json",
                           R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5},
                                                           "ads": {"rewarded": {"fill_rate": 0}}})");
    // Two free slot plays; the third (8 left) needs a video.
    testsupport::WriteText(folder.path() / "script.json", R"([
        {"at": 0.5, "wait_for": "Help Close Button", "timeout": 10},
        {"after": 0.5, "tap": "Help Close Button"},
        {"after": 0, "wait_for": "Lucky Draw Button", "timeout": 10},
        {"after": 0.5, "tap": "Lucky Draw Button"},
        {"after": 0, "wait_for": "Slot Spin Button", "timeout": 10},
        {"after": 0.5, "tap": "Slot Spin Button"},
        {"after": 0, "wait_for": "LD Reward OK", "timeout": 20},
        {"after": 0.5, "tap": "LD Reward OK"},
        {"after": 0.5, "tap": "Slot Spin Button"},
        {"after": 0, "wait_for": "LD Reward OK", "timeout": 20},
        {"after": 0.5, "tap": "LD Reward OK"},
        {"after": 0.5, "tap": "Slot Spin Button"},
        {"after": 0.2, "expect": {"Message Text": {"text": "Sorry.no videos.\nPlease try later.", "visible": true}}},
        {"after": 0, "tap": "Message Close Button"},
        {"after": 0.2, "expect": {"Message Card": {"active": false}}}
    ])");
    const std::string secrets =
        "LANESWEEP_PRO_KEY=p LANESWEEP_ACCESS_KEY=a LANESWEEP_BONANZA_KEY=k LANESWEEP_BONANZA_SECRET=s ";
    const auto run =
        testsupport::RunShell("cd " + folder.path().string() + " && " + secrets +
                              "$LANESWEEP --headless --report json --script script.json --host-config host.json "
                              "--data-dir data");
    // The message text and its closing are checked by the script's own expect steps; the test
    // itself looks only at the exit code and the final scene.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Closing the message leaves the player on the lucky draw, not back in the Game scene where
    // the three-game script ends.
    EXPECT_EQ(json::parse(run.out)["scene"], "LuckyDrawScene");
}

}  // namespace
